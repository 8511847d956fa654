// The hero's set-up and his rope.
#include "hero/man_sc.h"

#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "flow/rules.h"
#include "kit/services.h"
#include "hero/follow_target.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/rope/rope.h"
#include "platform/rope/rope_connection.h"
#include "platform/tween/transform_tweens.h"
#include "kit/progress_keys.h"

namespace cf::game {

const MethodTable<ManSc>& ManSc::methods() {
  // The strings BeforeStart() and start() give to invoke() are names from this table, so renaming
  // an entry means changing those calls too.
  static const MethodTable<ManSc> t = MethodTable<ManSc>()
                                          .add("Setup2", &ManSc::Setup2)
                                          .add("Ani", &ManSc::Ani)
                                          .add("SetupRope", &ManSc::SetupRope)
                                          .add("UpdateRope", &ManSc::UpdateRope)
                                          .add("MatchHang", &ManSc::MatchHang)
                                          .add("Land", &ManSc::Land)
                                          .add("MakeIdle", &ManSc::MakeIdle)
                                          .add("DeleteBoat", &ManSc::DeleteBoat)
                                          .add("MakeRagdoll", &ManSc::MakeRagdoll)
                                          .add("Launch", &ManSc::Launch)
                                          .add("UIupdate", &ManSc::UIupdate)
                                          .add("TurnOnBlur", &ManSc::TurnOnBlur)
                                          .add("PreCam", &ManSc::PreCam)
                                          .add("Cam", &ManSc::Cam)
                                          .add("ToSideCam", &ManSc::ToSideCam)
                                          .add("ToRealSide", &ManSc::ToRealSide);
  return t;
}

// Fetches what later steps rely on: Setup2() dereferences MainCanvas, so this has to run before
// that call comes due.
void ManSc::BeforeStart() {
  world().service<render::RenderSettings>().fogEndDistance = 150;
  MainCanvas = sceneObject(*this, "CanvasMain");
  myManager = scene().findSingleton<GameManager>();
  birthdate = clock(*this).time;
  invoke("Ani", 1);
  SetupRope();
  if (myManager) {
    myManager->levelFinished = false;
    Warper = myManager->warper;
  }
  // Without a manager, Warper keeps whatever it held before.
  if (Warper) Warper->setActive(false);
  for (auto& trail : trails) {
    if (!trail) continue;
    trail->setEnabled(false);
    trail->gameObject().setActive(false);
  }
}

void ManSc::start() {
  if (inCohort(*this, cohort::kTapnHold))
    if (auto* ring = sceneObject(*this, "SM_Icon_SelectionRing_01").getComponent<render::MeshRenderer>())
      ring->setEnabled(true);
  reticle = sceneObject(*this, "CubeReticle").transform();
  timersincespawn = 1e10f;
  onceouch = true;
  releaseonce = true;
  connected = nullptr;
  didstart = false;
  starter = false;
  freefall = false;
  if (key::didtut.read(prefs(*this)) <= 0) childObject(sceneObject(*this, "Tutorial"), "1").setActive(true);
  // Rebuilt from scratch so a repeated start does not list a body twice. The bodies are kinematic,
  // so forces do not move them, and MatchHang() later walks this same list.
  rigs.clear();
  for (auto* body : gameObject().getComponentsInChildren<physics::RigidBody>()) {
    body->setKinematic(true);
    rigs.emplace_back(body);
  }
  invoke("Setup2", 0.1f);
  invoke("Ani", 0.15f);
  // This cohort gets Cam() at once and again after 2 s, with PreCam() at 0.5 s and 1 s in between.
  if (inCohort(*this, cohort::kTapnHold)) {
    invoke("PreCam", 0.5f);
    invoke("PreCam", 1);
    invoke("Cam", 2);
    transform().root().setRotation(Quat(1, 0, 0, 0));
    Cam();
  }
}

// Scheduled 0.1 s after start(); both children must exist, since childObject() aborts on a missing
// one.
void ManSc::Setup2() {
  childObject(*MainCanvas, "TryAgain1").setActive(false);
  childObject(*MainCanvas, "TryAgain2").setActive(false);
}

void ManSc::Ani() {
  if (auto* a = gameObject().getComponent<anim::Animator>()) a->setApplyRootMotion(true);
}

// Picks the one rope that fits the stored height, ties the sphere and the torus to it, lengthens
// it and switches it on. The work is skipped while ropesetup is set; UpdateRope() clears that flag
// to have the choice made again.
void ManSc::SetupRope() {
  // Once per hero object.
  if (ropesetup) return;
  Transform& rig = transform().root();
  const int h = key::height.read(prefs(*this));
  // The clamp to 1 to 18 keeps the index ropeNo - 1 below within 0 to 17: height 0 gives rope 1,
  // height 25 gives rope 18.
  const int ropeNo = rules::ropeNumber(h);
  // Every rope off while the choice is made.
  for (int i = 1; i <= 18; ++i)
    if (Transform* r = rig.find("ManRope" + std::to_string(i))) r->gameObject().setActive(false);
  Transform* chosen = rig.find("ManRope" + std::to_string(ropeNo));
  assert(chosen && "the hero rig has eighteen ropes");
  auto* rope = chosen->gameObject().getComponent<rope::Rope>();
  auto* sphereLink = rig.find("Sphere")->gameObject().getComponent<rope::RopeConnection>();
  GameObject& torus = sceneObject(*this, "PolyTorus");
  auto* torusLink = torus.getComponent<rope::RopeConnection>();
  // Both connections take the chosen rope.
  sphereLink->setRope(rope);
  torusLink->setRope(rope);
  // Lengthen it: the second spawn point drops by the rope's offset.
  auto& points = rope->spawnPoints();
  // This adds to the point's current position, so a second pass over the same rope would lower it
  // further; the ropesetup check stops repeated calls from doing that. An offset of 2 lowers the
  // point by 5.
  points[1] += Vec3(-0.06907254f, -3 - offsets[ropeNo - 1], 0.2047853f);
  // Every minion reads the gauge ring and the rope's colour.
  auto* torusRenderer = torus.getComponent<render::MeshRenderer>();
  for (MinionSc* m : scene().findObjectsOfType<MinionSc>()) {
    m->TorusRenderer = torusRenderer;
    m->RopeRenderer = rope->sharedMaterial();
  }
  // A white rope, bound to the ring and the top, then built.
  rope->material().color = Color::white();
  ropesetup = true;
  // Switched on last, once the rope, its spawn point and its colour are in place.
  torusLink->setEnabled(true);
  sphereLink->setEnabled(true);
  chosen->gameObject().setActive(true);
}

// Applies a changed height: moves the rig, then chooses the rope anew. The new height must already
// be in the store, because both this method and SetupRope() read it from there.
void ManSc::UpdateRope() {
  Transform& rig = transform().root();
  const int h = key::height.read(prefs(*this));
  const Vec3 p = rig.position();
  // Height 5 gives 4 * 2.5 - 20 = -10. Only x is kept; z is always set to -2.
  rig.setPosition({p.x, (h - 1) * 2.5f - 20, -2});
  // Without this SetupRope() would return at once and leave the old rope in place.
  ropesetup = false;
  SetupRope();
  if (myManager) myManager->Reset3();
}

// Glides the hero's bodies onto the pose of the figure in hanging, pairing them by object name.
// Needs the list start() fills in rigs; does nothing when hanging is empty.
void ManSc::MatchHang() {
  if (!hanging) return;
  for (auto& body : rigs) {
    if (!body) continue;
    // With colliders off and the body kinematic, physics does not pull against the tweens that
    // move it.
    for (auto* c : body->gameObject().getComponents<physics::Collider>()) c->setEnabled(false);
    body->setKinematic(true);
    // Stays the goal when no object under hanging shares the body's name, so that body glides to
    // the hero's own transform.
    Transform* match = &transform();
    hanging->gameObject().visit(true, [&](const GameObject& o) {
      if (o.name() != body->name()) return true;
      match = &o.transform();
      return false;
    });
    tween::move(tweens(*this), body->transform(), match->position(), 0.5f);
    tween::rotate(tweens(*this), body->transform(), match->eulerAngles(), 0.5f);
  }
  // Called as the tweens begin, not when they end, so the figures swap before the 0.5 s glide is
  // over.
  Land();
}

// Swaps the visible figure: the hero's "Whiteman" mesh goes off, the one under hanging comes on
// and its animator starts. With hanging empty, the hero is still hidden but nothing replaces him.
void ManSc::Land() {
  if (auto* w = transform().find("Whiteman"))
    if (auto* r = w->gameObject().getComponent<render::MeshRenderer>()) r->setEnabled(false);
  if (!hanging) return;
  if (auto* w = hanging->find("Whiteman"))
    if (auto* r = w->gameObject().getComponent<render::MeshRenderer>()) r->setEnabled(true);
  if (auto* a = hanging->gameObject().getComponent<anim::Animator>()) a->setEnabled(true);
}

void ManSc::DeleteBoat() {
  // The boat is only deactivated, not destroyed, and a scene without one is left alone.
  if (GameObject* boat = scene().find("boat")) boat->setActive(false);
}

}  // namespace cf::game
