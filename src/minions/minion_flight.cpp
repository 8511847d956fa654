// The flight: the apex test and time to splash, the flip drive with its
// counting and boosts, press, lift and stretch, swipe steering, followers in
// formation, and the stretch pose.
#include <cmath>

#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "kit/services.h"
#include "kit/current_hero.h"
#include "flow/ui_access.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_rules.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "ui/score_sc.h"
#include "world/land_sc.h"

namespace cf::game {

namespace {

constexpr float kOutOfWorldY = -50;
constexpr float kOutOfWorldBounceY = -40;  // cohort "WaterBounce"
constexpr float kRestSpeed = 0.5f;           // units per second
constexpr float kRestSeconds = 2;
constexpr float kBrakeDrag = 991;          // above this the body root's spin is zeroed every step
constexpr float kSideDamping = 1.005f;     // sideways speed divided by this every step
constexpr float kPartTorque = 5;
constexpr float kRootTorque = 25;
constexpr float kApexSpeed = 0.01f;        // vertical speed under which the apex is reached
constexpr float kNoReference = -99;
// Above this speed a flyer taking over from the formation keeps
// the formation's velocity; ordinary flights stay far below it (docs/tuning.md).
constexpr float kRunawaySpeed = 1000;  // units per second

bool isHand(const physics::RigidBody& b) { return b.gameObject().name().find("Hand") != std::string::npos; }

// The minion whose camera anchor the camera rig follows.
MinionSc* mainMinion(const MinionSc& m) {
  if (!m.myFoll || !m.myFoll->target) return nullptr;
  return m.myFoll->target->root().gameObject().getComponent<MinionSc>();
}

}  // namespace

void MinionSc::flightStep() {
  Transform* body = bodyRoot();
  physics::RigidBody* rig = bodyRootRig();
  if (!body || !rig) return;
  // The clock, and falling out of the world.
  const float now = clock(*this).time;
  if (timesincereleased < 0) timesincereleased = now;
  const float y = body->position().y;
  if (y < kOutOfWorldY) dead = true;
  if (isbounce && y < kOutOfWorldBounceY) {
    dead = true;
    // The body root's z: the root object stays at the launch site in flight.
    truePosZ = body->position().z;
    if (endSunkFlight()) return;
    ismain = false;
    MatchSwim(false);
    return;
  }
  // The brake, and the sideways drift dies away.
  if (rig->angularDrag() > kBrakeDrag) rig->setAngularVelocity(Vec3(0));
  for (auto& b : rigs)
    if (b && !b->isKinematic()) {
      Vec3 v = b->velocity();
      v.x /= kSideDamping;
      b->setVelocity(v);
    }
  // Followers fly in formation behind the main minion.
  if (!ismain) {
    followerStep();
    return;
  }
  takeOverFormation();
  if (!endStrandedFlight(*rig)) mainFlight();
}

// Every main flight has to end. One that fell out of the world or lies still
// where nothing grades, pays or crashes it (a jetty landing already took the
// grade, a crash detector that already counted it) would leave the player with
// no way on; it ends without pay, as a crash does.
bool MinionSc::endStrandedFlight(const physics::RigidBody& rig) {
  if (!myManager || myManager->gameover) return false;
  const float dt = clock(*this).deltaTime;
  restSeconds_ = glm::length(rig.velocity()) < kRestSpeed ? restSeconds_ + dt : 0;
  const bool fellOut = rig.transform().position().y < kOutOfWorldY;
  if (!fellOut && restSeconds_ < kRestSeconds) return false;
  Die();
  return true;
}

// In the skipping cohort a main minion whose bones were already inside the
// water volume when the skips ran out gets no new contact and sinks. Its
// attempt must still end: as a water landing on the tile below it, or, when a
// grade was already taken elsewhere, without pay as a crash.
bool MinionSc::endSunkFlight() {
  if (!ismain || !myManager || myManager->gameover) return false;
  const float z = truePosZ;
  LandSc* below = nullptr;
  for (LandSc* water : scene().findObjectsOfType<LandSc>()) {
    const float d = std::abs(water->transform().position().z - z);
    if (!below || d < std::abs(below->transform().position().z - z)) below = water;
  }
  auto* score = scene().findSingleton<scoreSc>();
  if (below && score && score->landingscore == "?")
    below->landSunk(*this);
  else
    Die();
  return true;
}

void MinionSc::mainFlight() {
  Transform* body = bodyRoot();
  physics::RigidBody* rig = bodyRootRig();
  // The apex, once per flight: how long until the splash.
  const float now = clock(*this).time;
  if (!downtown && rig->velocity().y < kApexSpeed && now - timesincereleased > 1 && !distanceonce) {
    distanceonce = true;
    const float g = physics::PhysicsSystem::of(world()).gravity().y;
    timetosplash = crowd::timeToSplash(body->position().y, g);
    downtown = true;
    if (world().random().value() < 0.25f && publisher(*this).isRewardedVideoAvailable() && adsAllowed(*this)) {
      const crowd::TrampolineOfferTiming offer = crowd::trampolineOfferTiming(timetosplash);
      if (offer.delay > 0)
        invoke("CreateTimer2", offer.delay);  // CreateTimer2 counts down the five seconds
      else
        CreateTimer(offer.seconds);
    }
  }
  // Before the spin is allowed a swipe steers; after it the flips are driven.
  if (!canrotate)
    swipeSteering();
  else
    flipControl();
}

// While the press is held the body spins; a new press starts the flip count
// and stills the hands; a lift stops the spin and opens into the stretch,
// which pulls the hands up until the next press. No swipe is left in progress.
void MinionSc::flipControl() {
  const input::Input& in = pointer(*this);
  Transform* body = bodyRoot();
  physics::RigidBody* rig = bodyRootRig();
  const bool held = in.pointerHeld();
  const bool pressed = in.pointerDown() || pressLatched_;
  const bool lifted = in.pointerUp() || liftLatched_;
  pressLatched_ = liftLatched_ = false;
  if (held && canrotate && !halted && flying && !dead) {
    stretch = false;
    for (auto& b : rigs)
      if (b && b.get() != rig) b->addRelativeTorque({kPartTorque, 0, 0});
    rig->setAngularDrag(0);
    rig->setFreeze(physics::Axes::none(), {false, true, true});
    rig->addRelativeTorque({kRootTorque, 0, 0});
    body->rotate({crowd::flipSpinPerStep(realflips, myManager ? myManager->flipfactor : 1), 0, 0});
    if (lastangle != kNoReference) countRotation(body->localEulerAngles().x);
  }
  if (pressed && !dead) {
    world().time().timeScale = 1;
    stretch = false;
    lastangle = body->localEulerAngles().x;
    for (auto& b : rigs)
      if (b && isHand(*b)) {
        b->setVelocity(Vec3(0));
        b->setAngularVelocity(Vec3(0));
      }
    rig->setAngularVelocity(Vec3(0));
  }
  if (lifted && !dead) {
    canrotate = true;
    stretch = true;
    rig->setAngularDrag(999);
  }
  if (!held && stretch) {
    const Vec3 up = body->up();
    const Vec3 reach = body->position() + up;
    for (auto& b : rigs)
      if (b && isHand(*b)) b->setVelocity(b->velocity() + up * glm::distance(b->position(), reach));
    rig->setFreeze(physics::Axes::none(), physics::Axes::all());
  }
  xpos = -19999;
}

void MinionSc::countRotation(float pitch) {
  realangle = pitch;
  accumrotation += std::abs(deltaAngle(lastangle, realangle));
  lastangle = realangle;
  if (accumrotation > 360) completedFlip();
}

// Lights the flip's indicator; every third flip boosts and clears them.
void MinionSc::completedFlip() {
  flips += 1;
  accumrotation = 0;
  const int lamp = crowd::flipIndicator(realflips);
  if (lamp >= 0 && lamp < static_cast<int>(greens.size()) && greens[lamp]) setRendererEnabled(greens[lamp]->gameObject(), true);
  const bool sound = soundOn(*this);
  ManSc* hero = currentHero(*this);
  if (lamp >= 0) {
    buzz(*this, haptics::Impact::Light);
  } else {
    invoke("NoRocket", 0.5f);
    buzz(*this, haptics::Impact::Heavy);
    Transform* body = bodyRoot();
    if (myManager && myManager->punch && body)
      scene().instantiate(*myManager->punch, body->position(), quatFromEuler({-90, 0, 0}));
    const float push = crowd::boostForce(myManager ? myManager->boostfactor : 1);
    for (auto& b : rigs)
      if (b) b->addForce({0, 0, push}, physics::ForceMode::Force);
    const bool jetpack = inCohort(*this, cohort::kJetpack);
    if (sound && hero) {
      const float pitch = world().random().range(0.9f, 1.1f);
      if (auto* src = playOneShot(*this, hero->whip2)) src->setPitch(pitch);
      if (jetpack && hero->flame) scene().instantiate(*hero->flame);
    }
    if (jetpack)
      for (auto& jet : {jet1, jet2})
        if (jet) {
          jet->gameObject().setActive(true);
          jet->play();
        }
  }
  realflips += 1;
  if (myManager && myManager->FlipText)
    if (GameObject* canvas = mainCanvas(scene())) {
      // One count on screen at a time, also with two or three flyers: fading
      // ones under it made the digits unreadable.
      GameObject& label = scene().instantiate(*myManager->FlipText, &canvas->transform());
      myManager->showFlipCount(label);
      if (realflips > 1) setText(label, "Flip! x" + std::to_string(realflips));
    }
  if (!sound || !hero) return;
  if (auto* src = playOneShot(*this, hero->whip)) src->setPitch(static_cast<float>(realflips - 1) / 10 + 1);
}

// The flip count would lie over the result panel.
void MinionSc::clearFlipLabel() {
  if (myManager) myManager->clearFlipCount();
}

// A sideways swipe moves the minion from where the swipe began.
void MinionSc::swipeSteering() {
  const input::Input& in = pointer(*this);
  if (in.touchCount() != 1) return;
  touch = *in.touch(0);
  if (touch.phase == input::TouchPhase::Began || xpos < -9999) {
    if (isSliding) return;
    xpos = touch.position.x;
    oPos = transform().position();
    return;
  }
  if (touch.phase != input::TouchPhase::Moved || isSliding) return;
  change = (touch.position.x - xpos) / static_cast<float>(in.screenWidth());
  if (!crowd::swipeMoves(change)) return;
  const Vec3 p = transform().position();
  transform().setPosition({crowd::swipeX(oPos.x, change), p.y, p.z});
  for (auto& b : rigs)
    if (b) {
      b->setAngularVelocity(Vec3(0));
      b->addTorque(kForward * (2 * -change));
    }
}

// The camera follows whichever flyer is furthest ahead, so a follower takes
// over just after a step in which the formation threw it forward. Keeping that
// throw at every change ratchets a fast flight up without end; above the
// runaway speed the new leader's whole body goes on at the formation's speed.
void MinionSc::takeOverFormation() {
  if (!inFormation_) return;
  inFormation_ = false;
  const Vec3& v = formationVelocity_;
  if (glm::length(v) <= kRunawaySpeed) return;
  for (auto& b : rigs)
    if (b && !b->isKinematic()) b->setVelocity(v);
}

// Formation: beside and behind the main minion, swaying slowly, inside the corridor.
void MinionSc::followerStep() {
  physics::RigidBody* rig = bodyRootRig();
  rig->setAngularDrag(0);
  if (!bouncecohort || dead) return;
  MinionSc* leader = mainMinion(*this);
  if (!leader || leader == this) return;
  physics::RigidBody* leaderRig = leader->bodyRootRig();
  if (!leaderRig) return;
  const float t = clock(*this).time;
  Vec3 p = leader->bodyRoot()->position() + offset + kRight * (0.5f * std::sin(0.5f * t));
  p.x = crowd::clampToCorridor(p.x);
  rig->movePosition(p);
  rig->setVelocity(leaderRig->velocity());
  inFormation_ = true;
  formationVelocity_ = leaderRig->velocity();
  if (leader->dead) {
    dead = true;
    flying = false;
  }
}

void MinionSc::stretchPose() {
  if (!myAni) return;
  if (!stretch) {
    stretchtimer = 0;
    return;
  }
  stretchtimer += 2 * clock(*this).deltaTime;
  Transform* body = bodyRoot();
  const Vec3 up = body ? body->up() : kUp;
  for (auto goal : {anim::IKGoal::LeftHand, anim::IKGoal::RightHand}) {
    myAni->setIKPosition(goal, up * 99999.0f);
    myAni->setIKPositionWeight(goal, stretchtimer);
  }
  for (auto goal : {anim::IKGoal::LeftFoot, anim::IKGoal::RightFoot}) {
    myAni->setIKPosition(goal, up * -99999.0f);
    myAni->setIKPositionWeight(goal, stretchtimer);
  }
}

}  // namespace cf::game
