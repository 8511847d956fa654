// The hero's jump, his swing on the rope, the release tap and the crashes.
#include <cmath>

#include "cm/cm_manager.h"
#include "flow/auto_move_and_rotate.h"
#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "flow/rules.h"
#include "kit/services.h"
#include "kit/current_hero.h"
#include "flow/ui_access.h"
#include "hero/camera_placements.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_ai.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/text.h"
#include "ui/score_sc.h"
#include "ui/ui_manager.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

// Game seconds after the jump, with no minion connected, before the try-again labels show.
constexpr float kGiveUpSeconds = 10;
// World height of the leg body below which the fall effects are shut off.
constexpr float kDropHeight = -35;
// Force per world unit of the reticle's distance from x = 0.
constexpr float kPushFactor = 25;

}  // namespace

// The label is a template: a copy goes under the canvas, and a missing label or canvas means no
// pop-up.
void ManSc::popUp(const Ref<GameObject>& label) {
  if (label && MainCanvas) scene().instantiate(*label, &MainCanvas->transform());
}

void ManSc::update() {
  // After the release the minions carry the attempt.
  if (!releaseonce) return;
  // The jump, or the give-up timer.
  if (starter) {
    // starter is a one-shot request, cleared before DoStart so the jump runs once per request.
    // didstart stays set, and releaseTap needs it before it accepts a tap.
    didstart = true;
    starter = false;
    childObject(*MainCanvas, "Jumper").setActive(false);
    DoStart();
  } else {
    giveUpTimer();
  }
  // The fall past the drop height, and a tap that lets go.
  dropTest();
  releaseTap();
}

void ManSc::giveUpTimer() {
  // timersincespawn starts at 1e10, which keeps the difference far below zero until DoStart stores
  // the real time. A jump at 20 s brings the labels up just after 30 s, unless a minion is
  // connected. From then on this runs every frame, but the report goes out once because
  // reportGameFinished checks levelFinished.
  if (connected || clock(*this).time - timersincespawn <= kGiveUpSeconds) return;
  GameObject& tryAgain = childObject(*MainCanvas, "TryAgain1");
  tryAgain.setActive(true);
  childObject(*MainCanvas, "TryAgain2").setActive(true);
  setText(childObject(tryAgain, "Text"), "Try Again");
  if (myManager && reportGameFinished(*this, myManager->levelFinished, false, 0)) doextra = true;
}

void ManSc::dropTest() {
  // warponce makes this a single event: the first frame with the leg under -35 hides the warp
  // object and shrinks the trail times to 0 over one second.
  if (!_leg || !warponce || _leg->transform().position().y >= kDropHeight) return;
  warponce = false;
  if (Warper) Warper->setActive(false);
  for (auto& trail : trails)
    if (trail) tween::trailTime(tweens(*this), *trail, 0, 1);
}

void ManSc::releaseTap() {
  const input::Input& in = pointer(*this);
  if (!in.pointerDown()) return;
  if (!rules::releasePressInPlay(in.pointerPosition().y, in.screenHeight())) return;
  // With time almost stopped, an open CM panel keeps the tap for itself. At normal speed the
  // panels are not looked at.
  if (clock(*this).timeScale <= 0.1f) {
    GameObject* a = scene().find("CMPanel");
    GameObject* b = scene().find("CMPanel2");
    if ((a && a->activeInHierarchy()) || (b && b->activeInHierarchy())) return;
  }
  if (!didstart || !connected || !releaseonce) return;
  letGo();
}

// Needs a connected minion, which releaseTap has checked. The score targets are taken from
// connected before Release is called, and clearing releaseonce comes last.
void ManSc::letGo() {
  auto* cm = scene().findSingleton<CMManager>();
  auto* rig = scene().findSingleton<FollowTarget>();
  // The camera takes placement 3.
  if (inCohort(*this, cohort::kSideview) || (cm && cm->sideview)) ToRealSide();
  const CameraPlacement p3 = cameraPlacement(prefs(*this), 3);
  if (rig) {
    rig->animateOffset(p3.offset, 2);
    tween::rotate(tweens(*this), rig->transform(), p3.euler, 1);
  }
  // The fog draws back for the flight.
  auto& settings = world().service<render::RenderSettings>();
  tween::fogEnd(tweens(*this), settings, 250, 3);
  tween::fogStart(tweens(*this), settings, 200, 3);
  // The HUD follows the carried minion.
  if (auto* score = scene().findSingleton<scoreSc>()) {
    score->target = connected->child(0);
    score->target2 = textOf(childObject(childObject(*MainCanvas, "distpanel"), "dist"));
    score->target3 = textOf(childObject(childObject(*MainCanvas, "distpanel2"), "dist"));
  }
  // Throw the chain.
  if (auto* minion = connected->gameObject().getComponent<MinionSc>()) minion->Release();
  // From the next frame update returns at once, so no second release, give-up timer or drop test
  // can follow.
  releaseonce = false;
}

// Clears the menus, then starts several timed moves side by side, counted from this call: effects
// at 1.25 s, rag doll at 1.5 s, and a rise that waits 1 s and ends at 2.5 s. The back-swing starts
// at once and lasts 1.25 s, or 1.5 s in the tap-and-hold cohort.
void ManSc::DoStart() {
  store::Store& s = prefs(*this);
  // The result of the last attempt goes; the attempt counts.
  setText(sceneObject(*this, "best"), "");
  for (GameObject* offer : scene().findAllWithTag("RV_Button")) scene().destroy(*offer);
  key::attempts.add(s, 1);
  publisher(*this).gameStarted(std::to_string(key::level.read(s)));
  // The store and the crowd stop.
  if (auto* ui = scene().findSingleton<UIManager>()) ui->HideButtons();
  if (myManager) {
    if (myManager->storePanel) myManager->storePanel->gameObject().setActive(false);
    myManager->instore = false;
  }
  for (MinionAI* ai : scene().findObjectsOfType<MinionAI>()) ai->halt = true;
  childObject(sceneObject(*this, "Tutorial"), "1").setActive(false);
  // The hero's own sound fades out.
  if (auto* source = gameObject().getComponent<audio::AudioSource>(); source && source->enabled()) {
    // The fade outlives this call, so the callback holds a Ref and checks again that the source
    // still exists and is enabled.
    Ref<audio::AudioSource> src(source);
    tween::volume(tweens(*this), *source, 0, 1).onComplete([src] {
      if (src && src->enabled()) src->stop();
    });
  }
  // The title goes for good: the 3D one, a root of the scene, never a
  // panel's heading of the same name.
  if (GameObject* title = scene().findRoot("Title")) scene().destroy(*title);
  key::first.write(s, 0);
  sceneObject(*this, "LevelText").setActive(false);
  // The jump.
  timersincespawn = clock(*this).time;
  timer = timersincespawn;
  if (auto* a = gameObject().getComponent<anim::Animator>()) a->setTrigger("Jump");
  // Effects come on after 1.25 s.
  Ref<ManSc> self(this);
  // Scaling to the present scale changes nothing to see; the tween serves as a 1.25 s delay. The
  // callback goes through self because the hero may be destroyed before it fires.
  tween::scale(tweens(*this), transform(), transform().localScale(), 1.25f).onComplete([self] {
    if (!self) return;
    if (self->Warper) self->Warper->setActive(true);
    auto* cm = self->scene().findSingleton<CMManager>();
    // The trails also need the CM manager's trailon; the warp object does not.
    if (cm && cm->trailon)
      for (auto& trail : self->trails)
        if (trail) {
          trail->setEnabled(true);
          trail->gameObject().setActive(true);
        }
  });
  // The wallet, the volume button and the cross promotion go; the rag doll comes after 1.5 s.
  childObject(*MainCanvas, "TotalMoney").setActive(false);
  if (Transform* volume = MainCanvas->transform().find("Volume")) volume->gameObject().setActive(false);
  publisher(*this).hideCrossPromo();
  invoke("MakeRagdoll", 1.5f);
  // Rise.
  Transform& rig = transform().root();
  // The target height is measured from the rig's root, not from the hero: a root at y = 2 sends
  // him to y = 5 wherever he hangs.
  tween::moveY(tweens(*this), transform(), rig.position().y + 3, 1.5f).setDelay(1).setEase(tween::Ease::InOutCubic);
  // Face away from the aim.
  GameObject& arrow = sceneObject(*this, "SM_Icon_Arrow_Long_01");
  // The arrow's parent carries the aim's angles; half a turn about y is added to them. Without a
  // parent the result is simply (0, 180, 0).
  const Transform* arrowParent = arrow.transform().parent();
  const Vec3 e = arrowParent ? arrowParent->eulerAngles() : Vec3(0);
  transform().setEulerAngles(e + Vec3(0, 180, 0));
  // The aim stops; the camera rig takes over.
  if (auto* spin = rig.gameObject().getComponent<AutoMoveAndRotate>()) spin->setEnabled(false);
  if (auto* cameraRig = scene().findSingleton<FollowTarget>(true)) {
    // Once detached, the camera rig no longer inherits the motion of its former parent.
    cameraRig->transform().setParent(nullptr);
    cameraRig->setEnabled(true);
  }
  // Only the renderer goes off and the object stays active; the ring below is treated the same
  // way, so it can be shown again by its renderer alone.
  setRendererEnabled(arrow, false);
  GameObject& ring = sceneObject(*this, "SM_Icon_SelectionRing_01");
  setRendererEnabled(ring, false);
  if (auto* spin = sceneObject(*this, "CubeReticle").getComponent<AutoMoveAndRotate>()) spin->setEnabled(false);
  // The back-swing.
  const Vec3 forward = rig.forward();
  // Kept in a field because MakeRagdoll uses it as the push direction 1.5 s later.
  direction = -forward;
  const Vec3 p = transform().position();
  if (inCohort(*this, cohort::kTapnHold)) {
    // The call queued above is dropped before this one is queued, so the rag doll is made once and
    // not twice.
    cancelInvoke("MakeRagdoll");
    invoke("MakeRagdoll", 1.5f);
    tween::move(tweens(*this), transform(), p - forward * 3.0f, 1.5f);
    setRendererEnabled(ring, true);
  } else {
    tween::move(tweens(*this), transform(), p - forward * 2.5f, 1.25f);
  }
}

// Hands the body from animation to physics. The animator goes off before the bodies turn dynamic,
// or it would keep posing them against the simulation.
void ManSc::MakeRagdoll() {
  buzz(*this, haptics::Impact::Light);
  if (myManager) playOneShot(*this, myManager->JumpSFX);
  // The view widens or narrows to 75 degrees times FOV_mult: 1.2 gives 90. Without a manager the
  // factor is 1.
  if (auto* cam = render::Camera::main(scene()))
    tween::fieldOfView(tweens(*this), *cam, (myManager ? myManager->FOV_mult : 1) * 75, 2);
  if (auto* a = gameObject().getComponent<anim::Animator>()) a->setEnabled(false);
  // The sign of x is dropped because direction already says which way to push: x = -2 and x = 2
  // both give 50. Without a reticle the push is 0 and the bodies just drop.
  const float push = std::abs(reticle ? reticle->position().x : 0) * kPushFactor;
  for (auto& body : rigs) {
    // Bodies with "PolyT" in their name are passed over and keep their present state.
    if (!body || body->name().find("PolyT") != std::string::npos) continue;
    // Dynamic first, then the force, since a kinematic body does not respond to forces.
    body->setKinematic(false);
    body->addForce(direction * push, physics::ForceMode::Force);
  }
}

// The rating comes from the red channel of the torus's material at this moment, not from the
// argument. Without a renderer red counts as 1.
void ManSc::Launch(float) {
  GameObject& torus = sceneObject(*this, "PolyTorus");
  auto* r = torus.getComponent<render::MeshRenderer>();
  const float red = r ? r->material().color.r : 1;
  switch (rules::launchRating(red)) {
    case rules::LaunchRating::Bad: popUp(BadText); break;
    case rules::LaunchRating::Good: popUp(GoodText); break;
    case rules::LaunchRating::Great: popUp(GreatText); break;
    case rules::LaunchRating::Perfect: popUp(PerfectText); break;
  }
  playOneShot(*this, whip2);
}

// Counts crashes against the number of connected bodies. With connectedbodies at 3, the first two
// crashes only call Die on their minions; the third also brings the buzz, label and sound, and so
// would a fourth, as the test is >=. Castle hits are not counted.
void ManSc::Ouch(Transform& minion, bool iscastle) {
  if (iscastle || !myManager) return;
  myManager->ouches += 1;
  if (myManager->ouches >= myManager->connectedbodies) {
    buzz(*this, haptics::Impact::Heavy);
    popUp(OuchText);
    playOneShot(*this, myManager->OuchSFX);
    setText(childObject(childObject(*MainCanvas, "TryAgain1"), "Text"), "Try Again");
  }
  if (auto* m = minion.gameObject().getComponent<MinionSc>()) m->Die();
}

// Closes the store the way DoStart does, without starting a jump.
void ManSc::UIupdate() {
  if (!myManager) return;
  if (myManager->storePanel) myManager->storePanel->gameObject().setActive(false);
  myManager->instore = false;
  if (auto* ui = scene().findSingleton<UIManager>()) ui->HideButtons();
}

}  // namespace cf::game
