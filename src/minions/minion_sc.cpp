// The minion's set-up, its engine hooks, the rag-doll switch and the small
// operations other behaviours call (dying, halting, the flip reference).
#include "minions/minion_sc.h"

#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "kit/services.h"
#include "kit/current_hero.h"
#include "flow/ui_access.h"
#include "hero/follow_target.h"
#include "minions/crowd_wake.h"
#include "minions/minion_ai.h"
#include "minions/minion_locomotion.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

constexpr float kRagdollMassDivisor = 15;  // walking masses are the template's; hanging ones lighter

// The parent is scaled rather than the jet itself. Null without jet1, and start() then leaves out
// the shrinking.
Transform* jetHolder(const MinionSc& m) {
  return m.jet1 ? m.jet1->transform().parent() : nullptr;
}

}  // namespace

// The table is built on the first call and shared by all minions. A method missing from the three
// lists has no entry to be called by.
const MethodTable<MinionSc>& MinionSc::methods() {
  static const MethodTable<MinionSc> t = [] {
    MethodTable<MinionSc> table;
    addCrowdMethods(table);
    addLandingMethods(table);
    addOfferMethods(table);
    return table;
  }();
  return t;
}

void MinionSc::addCrowdMethods(MethodTable<MinionSc>& table) {
  table.add("MakeRagdoll", &MinionSc::MakeRagdoll)
      .add("Die", &MinionSc::Die)
      .add("Kill", &MinionSc::Kill)
      .add("Halt", &MinionSc::Halt)
      .add("touchres", &MinionSc::touchres)
      .add("Tut3", &MinionSc::Tut3)
      .add("EnableRotate", &MinionSc::EnableRotate)
      .add("Follower", &MinionSc::Follower)
      .add("MakeKinematic", &MinionSc::MakeKinematic)
      .add("NoRocket", &MinionSc::NoRocket)
      .add("Release", &MinionSc::Release);
}

Transform* MinionSc::bodyRoot() const { return transform().childCount() > 0 ? transform().child(0) : nullptr; }

physics::RigidBody* MinionSc::bodyRootRig() const {
  Transform* b = bodyRoot();
  return b ? b->gameObject().getComponent<physics::RigidBody>() : nullptr;
}

// Flames hidden; the cohort's look, the gauge needle, the place in the
// formation and the objects it needs found; every body kinematic; trails off.
void MinionSc::start() {
  if (Transform* jets = jetHolder(*this)) tween::scale(tweens(*this), *jets, 0.0f, 0.1f);
  isbounce = inCohort(*this, cohort::kWaterBounce);
  if (GameObject* speed = canvasChild(*this, "Speed"); speed && speed->transform().childCount() > 0)
    speeder = speed->transform().child(0);
  Random& rng = world().random();
  const float x = rng.range(-1.0f, 1.0f);
  const float y = rng.range(1.0f, 2.0f);
  // x and y are drawn in statements of their own, which fixes the order of the random draws. The
  // place lies up to 1 to either side, 1 to 2 up and 1 to 2 back.
  offset = {x, y, rng.range(-2.0f, -1.0f)};
  bouncecohort = true;
  if (auto* cam = render::Camera::main(scene())) myFoll = cam->gameObject().getComponent<FollowTarget>();
  if (!myFoll) myFoll = scene().findSingleton<FollowTarget>(true);
  lastangle = -99;
  myAni = gameObject().getComponent<anim::Animator>();
  if (!myManager) myManager = scene().findSingleton<GameManager>();
  tutnum = key::didtut.read(prefs(*this));
  // Emptied first, so that a repeated start does not list a body twice; MakeRagdoll would then
  // divide its mass twice.
  rigs.clear();
  for (auto* body : gameObject().getComponentsInChildren<physics::RigidBody>(true)) {
    body->setKinematic(true);
    rigs.emplace_back(body);
  }
  if (auto* wake = myManager ? myManager->gameObject().getComponent<CrowdWake>() : nullptr) wake->join(*this);
  for (auto& trail : trails)
    if (trail) trail->setEnabled(false);
}

// Keeps touch edges for flightStep. If a flight step already ran in this frame, latching the same
// edge would hand it to the next step a second time.
void MinionSc::update() {
  if (!flying) return;
  const input::Input& in = pointer(*this);
  if (lastStepFrame_ == clock(*this).frameCount) return;
  pressLatched_ = pressLatched_ || in.pointerDown();
  liftLatched_ = liftLatched_ || in.pointerUp();
}

// The order of the tests sets the priority: an enabled animator wins over flying, and flying wins
// over connected. MakeRagdoll must therefore have switched the animator off before a flight can
// advance here.
void MinionSc::fixedUpdate() {
  if (myAni && myAni->enabled()) {
    catchTest();
  } else if (flying) {
    flightStep();
    lastStepFrame_ = clock(*this).frameCount;
  } else if (connected) {
    gaugeUpdate();
  }
}

void MinionSc::onAnimatorIK(int) {
  if (myAni && myAni->enabled() && !flying) reachingArm();
  if (flying) stretchPose();
}

// The enabled animator doubles as a once-only guard. A second call returns before the masses are
// divided again: a body of 3 goes to 0.2 and stays there.
void MinionSc::MakeRagdoll() {
  if (!myAni || !myAni->enabled()) return;
  // The body goes limp and light.
  myAni->setEnabled(false);
  for (auto& body : rigs) {
    if (!body) continue;
    body->setKinematic(false);
    body->setUseGravity(true);
    body->setMass(body->mass() / kRagdollMassDivisor);
  }
  // The walking parts go; the root stays a kinematic holder.
  if (auto* ai = gameObject().getComponent<MinionAI>()) scene().destroy(*ai);
  if (auto* legs = gameObject().getComponent<MinionLocomotion>()) scene().destroy(*legs);
  if (auto* agent = gameObject().getComponent<nav::NavMeshAgent>()) scene().destroy(*agent);
  if (auto* capsule = gameObject().getComponent<physics::Collider>()) capsule->setEnabled(false);
  // Done after the loop over rigs, which would otherwise make this body dynamic again if it is
  // listed there.
  if (auto* own = gameObject().getComponent<physics::RigidBody>()) own->setKinematic(true);
}

// Ends the attempt at once for the shared manager, but leaves the retry panel to Kill a moment
// later. Any minion can set gameover here, while Kill goes on only for the main one.
void MinionSc::Die() {
  // Stars over the head.
  if (myManager && myManager->stunexplo && head)
    scene().instantiate(*myManager->stunexplo, head->position(), quatFromEuler({-90, 0, 0}));
  // The attempt is over.
  if (myManager) myManager->gameover = true;
  flying = false;
  if (GameObject* canvas = mainCanvas(scene()))
    if (Transform* dist = canvas->transform().find("distpanel")) dist->gameObject().setActive(false);
  // Found by name, so the string must match the entry in addCrowdMethods.
  invoke("Kill", 0.2f);
  // The first death ends the tutorial.
  store::Store& s = prefs(*this);
  // The stored count rises from 0 to 1 here, so later deaths skip this block.
  if (key::didtut.read(s) <= 0) {
    setTutorialStep(*this, "3", false);
    key::didtut.add(s, 1);
  }
}

// A direct call also drops a Kill still pending from Die, so that the panel and the report do not
// come a second time.
void MinionSc::Kill() {
  cancelInvoke("Kill");
  if (!ismain) return;
  GameObject& canvas = sceneObject(*this, "CanvasMain");
  GameObject& tryAgain = childObject(canvas, "TryAgain1");
  tryAgain.setActive(true);
  setText(childObject(tryAgain, "Text"), "Try Again");
  if (myManager) reportGameFinished(*this, myManager->levelFinished, false, 0);
}

// Stops only the forward motion: a body moving at (1, -4, 9) goes on at (1, -4, 0). The body root
// is meanwhile eased to local height 1.
void MinionSc::Halt() {
  halted = true;
  for (auto& body : rigs) {
    if (!body) continue;
    Vec3 v = body->velocity();
    v.z = 0;
    body->setVelocity(v);
  }
  if (Transform* b = bodyRoot()) tween::localMoveY(tweens(*this), *b, 1, 1);
}

// Counting starts afresh from the present pitch, so a part turn of, say, 300 degrees is lost and
// the next flip needs its full 360. Without a body root the old lastangle stays.
void MinionSc::touchres() {
  stretch = false;
  if (Transform* b = bodyRoot()) lastangle = b->localEulerAngles().x;
  accumrotation = 0;
}

// Puts the game back to normal speed while the step is shown; Die hides the step again.
void MinionSc::Tut3() {
  setTutorialStep(*this, "3", true);
  world().time().timeScale = 1;
}

void MinionSc::EnableRotate() { canrotate = true; }

// Draws a follower to a random spot 2 to 5 behind the leader and up to 2 to either side. With the
// leader at (0, 10, 100) and draws of 1 and -3 it heads for (1, 10, 97). The spot is worked out
// once, so the leader's travel during the quarter second is not added.
void MinionSc::Follower() {
  if (!flying || ismain || !myFoll || !myFoll->target) return;
  // The leader's body root is child 0 of its root, the same layout bodyRoot() relies on.
  Transform& mainRoot = myFoll->target->root();
  if (mainRoot.childCount() == 0 || !bodyRoot()) return;
  Random& rng = world().random();
  const float a = rng.range(-2.0f, 2.0f);
  const float b = rng.range(-5.0f, -2.0f);
  tween::move(tweens(*this), *bodyRoot(), mainRoot.child(0)->position() + Vec3(a, 0, b), 0.25f);
}

// The bodies are frozen before the checks, so a minion without a splash effect or body root still
// stops.
void MinionSc::MakeKinematic() {
  for (auto& body : rigs)
    if (body) body->setKinematic(true);
  Transform* b = bodyRoot();
  if (!explo || !b) return;
  GameObject& splash = scene().instantiate(*explo, b->position(), quatFromEuler({-90, 0, 0}));
  if (auto* src = splash.getComponentInChildren<audio::AudioSource>(true)) {
    src->setPitch(world().random().range(0.9f, 1.1f));
    // Followers splash silently, so that a whole crowd landing gives one sound; the main minion is
    // heard only with sound effects on.
    src->setVolume(ismain && key::sfx.read(prefs(*this)) != 0 ? 0.5f : 0.0f);
  }
}

// Only the renderers go off; the objects stay active.
void MinionSc::NoRocket() {
  for (auto& g : greens)
    if (g) setRendererEnabled(g->gameObject(), false);
}

}  // namespace cf::game
