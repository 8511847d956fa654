// Catching and letting go: the reaching arm, the catch test, the two
// take-hold routines, the swing gauge and the release that walks the chain.
#include <string_view>

#include "cm/cm_manager.h"
#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "kit/services.h"
#include "kit/layers.h"
#include "kit/current_hero.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/chain_contacts.h"
#include "minions/minion_ai.h"
#include "minions/minion_rules.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/rope/rope.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "world/procedural_manager.h"
#include "world/torus_sc.h"
#include "world/trampoline_sc.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

constexpr float kReachHeight = 5;  // the arm lifts when the target bone is less than this above the root

bool nameHas(const Transform& t, std::string_view part) {
  return t.gameObject().name().find(part) != std::string::npos;
}

// The minion a grab point belongs to: three levels up.
MinionSc* ownerOf(const Transform& grabPoint) {
  const Transform* t = &grabPoint;
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  return t ? t->gameObject().getComponent<MinionSc>() : nullptr;
}

ManSc* heroOfRig(Transform& rigRoot) { return rigRoot.gameObject().getComponentInChildren<ManSc>(); }

render::MeshRenderer* torusRenderer(const Component& c) {
  GameObject* torus = c.scene().find("PolyTorus");
  return torus ? torus->getComponent<render::MeshRenderer>() : nullptr;
}

// The arm fix: the shoulder joint's axis points forward for the throw.
void armFix(MinionSc& m) {
  if (Transform* arm = m.transform().childAt({0, 2, 0, 0, 2, 0}))
    if (auto* joint = arm->gameObject().getComponent<physics::CharacterJoint>()) joint->setAxis(kForward);
}

// The start of both take-hold routines: count the catch, play the rising whip
// and set the ring's flag.
void countCatch(MinionSc& m) {
  if (!m.myManager) return;
  m.myManager->connectedbodies += 1;
  if (auto* ring = m.scene().findObjectOfType<TorusSc>()) ring->loop = true;
  ManSc* hero = currentHero(m);
  if (!hero) return;
  if (auto* src = playOneShot(m, hero->whip))
    src->setPitch(static_cast<float>(m.myManager->connectedbodies) / 10 + 1);
}

physics::RigidBody* rigOf(const Ref<Transform>& t) {
  return t ? t->gameObject().getComponent<physics::RigidBody>() : nullptr;
}

}  // namespace

// Reaching arm -------------------------------------------------------------

void MinionSc::reachingArm() {
  if (!target || !closestHand || target->root().gameObject().compareTag("Connected")) return;
  if (target->position().y - transform().position().y < kReachHeight) {
    reachtimer += clock(*this).deltaTime;
    myAni->setIKPosition(anim::IKGoal::LeftHand, closestHand->position());
    myAni->setIKPositionWeight(anim::IKGoal::LeftHand, reachtimer);
  } else {
    reachtimer = 0;
  }
}

// Catch test -----------------------------------------------------------------

void MinionSc::catchTest() {
  if (Hands.empty() || !Hands[0] || !head) return;
  const Vec3 h = head->position();
  Transform* second = Hands.size() > 1 && Hands[1] ? Hands[1].get() : Hands[0].get();
  const int index = crowd::closestHandIndex(h, Hands[0]->position(), second->position());
  closestHand = index == 0 ? Hands[0].get() : second;
  Transform& rigRoot = closestHand->root();
  ischildofpar = nameHas(rigRoot, "Par");
  crowd::CatchInput in;
  in.distance = glm::distance(h, closestHand->position());
  in.heroHand = ischildofpar;
  // Only a catch close enough needs the owners looked up.
  if (in.distance >= crowd::kGripMinionDistance) return;
  if (ischildofpar) {
    ManSc* hero = heroOfRig(rigRoot);
    in.heroCarries = !hero || hero->connected;
  } else {
    MinionSc* owner = ownerOf(*closestHand);
    assert(owner && "a minion's grab point sits three levels below its MinionSc");
    // Only the end of the hanging chain takes a catch: a minion that was let
    // go and lies on the launch ground is no chain end, and a catch on it
    // would hide the crash's "Try Again" and leave the attempt with no end.
    in.ownerBusy = !owner || !owner->connected || owner->connectedasPar || owner->flying;
  }
  in.handY = closestHand->position().y;
  in.headY = h.y;
  if (crowd::wantsToTakeHold(in)) takeHold();
}

// One grip per grab point; none past the hand limit or while catches pause;
// then the routine that takes hold.
void MinionSc::takeHold() {
  if (closestHand->gameObject().getComponent<physics::FixedJoint>()) return;
  if (!myManager || myManager->pauseconnections || myManager->connectedbodies >= myManager->connectedMax) return;
  myManager->PauseConnection();
  buzz(*this, haptics::Impact::Light);
  myManager->connectedflying = transform();
  Transform& rigRoot = closestHand->root();
  if (nameHas(rigRoot, "Par")) {
    ManSc* hero = heroOfRig(rigRoot);
    if (hero) {
      hero->ToSideCam();
      hero->connected = transform();
    }
    rigRoot.gameObject().setTag("Connected");
    startRoutine(Connect());
    if (inCohort(*this, cohort::kEnhanced)) setCanvasChildActive(*this, "Speed", true);
  } else {
    startRoutine(ConnectToMinion(*closestHand));
  }
  MakeRagdoll();
  setCanvasChildActive(*this, "TryAgain1", false);
  setCanvasChildActive(*this, "TryAgain2", false);
  for (TrampolineSc* t : scene().findObjectsOfType<TrampolineSc>(true)) t->target = bodyRoot();
}

// Shift the whole minion so that its gripping hand lies on the grab point, and
// hold it there with a fixed joint on the grab point's object.
void MinionSc::holdOn(Transform& grabPoint) {
  if (!lefthand) return;
  transform().setPosition(transform().position() + (grabPoint.position() - lefthand->position()));
  lefthand->setRotation(grabPoint.rotation());
  auto& grip = grabPoint.gameObject().addComponent<physics::FixedJoint>();
  grip.setConnectedBody(rigOf(lefthand));
  connected = true;
  meetChain(*this, grabPoint);
}

// Every minion still on the ground reaches for the new chain end.
void MinionSc::retargetCrowd() {
  Transform* hips = nullptr;
  if (!Leg.empty() && Leg[0]) {
    Transform* t = Leg[0].get();
    for (int i = 0; i < 3 && t; ++i) t = t->parent();
    if (t && t->childCount() > 0) hips = t->child(0);
  }
  for (MinionSc* m : scene().findObjectsOfType<MinionSc>()) {
    if (m->connected || m->flying) continue;
    m->Hands = myHands;
    m->target = hips;
  }
}

Routine MinionSc::Connect() {
  Ref<Transform> grab(closestHand);
  // Count the catch and put the left hand on the grab point.
  countCatch(*this);
  if (auto* hand = rigOf(lefthand)) {
    hand->movePosition(grab->position());
    hand->moveRotation(grab->rotation());
  }
  // A frame later the caught body joins the caught layer and takes hold.
  co_await endOfFrame();
  if (!grab) co_return;
  for (auto& body : rigs)
    if (body) body->gameObject().setLayer(layer::kCaught);
  holdOn(*grab);
  retargetCrowd();
  // The first catch of a new player pauses on the release hint.
  if (key::didtut.read(prefs(*this)) > 0) co_return;
  co_await seconds(1.5f);
  if (flying) co_return;
  setTutorialStep(*this, "2", true);
  world().time().timeScale = 0;
}

Routine MinionSc::ConnectToMinion(Transform& header) {
  Ref<Transform> grab(header);
  countCatch(*this);
  if (auto* hand = rigOf(lefthand)) {
    hand->movePosition(grab->position());
    hand->moveRotation(grab->rotation());
  }
  co_await nextPhysicsStep();
  if (!grab) co_return;
  for (auto& body : rigs)
    if (body) {
      body->setVelocity(Vec3(0));
      body->setAngularVelocity(Vec3(0));
    }
  holdOn(*grab);
  if (MinionSc* owner = ownerOf(*grab)) {
    owner->connectedasPar = true;
    owner->childConnection = transform();
  }
  retargetCrowd();
}

// Swing gauge -----------------------------------------------------------------

void MinionSc::gaugeUpdate() {
  // The mean forward speed of the hanging body.
  float sum = 0;
  int n = 0;
  for (auto& body : rigs)
    if (body) {
      sum += body->velocity().z;
      ++n;
    }
  avVelocity = n > 0 ? sum / static_cast<float>(n) : 0;
  colvec = crowd::gaugeColor(avVelocity);
  // Find what is not wired yet; colour the ring.
  if (!RopeRenderer)
    if (auto* rope = scene().findObjectOfType<rope::Rope>()) RopeRenderer = rope->sharedMaterial();
  if (!TorusRenderer)
    TorusRenderer = torusRenderer(*this);
  else
    TorusRenderer->material().color = colvec;
  // The needle reads the ring; the rope takes the colour too.
  const float red = TorusRenderer ? TorusRenderer->material().color.r : 1;
  if (speeder) speeder->setLocalEulerAngles({0, 0, crowd::needleRoll(red)});
  if (RopeRenderer) RopeRenderer->color = colvec;
}

// Release ----------------------------------------------------------------------

// This minion lets go and is thrown, then the minion below it, then this one
// settles: the chain lets go from the hero down and settles from the bottom up.
void MinionSc::Release() {
  auto* cm = scene().findSingleton<CMManager>();
  // Arm fix, the dial goes, the flames show.
  if (cm && cm->armfix) armFix(*this);
  if (inCohort(*this, cohort::kEnhanced)) {
    armFix(*this);
    setCanvasChildActive(*this, "Speed", false);
  }
  if (inCohort(*this, cohort::kJetpack))
    if (jet1 && jet1->transform().parent()) tween::scale(tweens(*this), *jet1->transform().parent(), 0.25f, 1);
  // Flying now: nobody holds it, and the crowd walks again.
  flying = true;
  connected = false;
  touchres();
  for (MinionAI* ai : scene().findObjectsOfType<MinionAI>()) ai->halt = false;
  invoke("EnableRotate", 0.25f);
  // The camera.
  if (!inCohort(*this, cohort::kSideview) && !(cm && cm->sideview) && myFoll) myFoll->lookat = false;
  if (auto* cam = render::Camera::main(scene()))
    tween::fieldOfView(tweens(*this), *cam, (myManager ? myManager->FOV_mult : 1) * 60, 2);
  // Where the release press was, for the swipe steering; a new player's hint moves on.
  const input::Input& in = pointer(*this);
  xpos = in.pointerPosition().x;
  ypos = in.pointerPosition().y;
  oPos = transform().position();
  if (key::didtut.read(prefs(*this)) <= 0) {
    setTutorialStep(*this, "2", false);
    world().time().timeScale = 1;
    invoke("Tut3", 0);
  }
  // Let go of the grip.
  buzz(*this, haptics::Impact::Light);
  if (auto* water = scene().findSingleton<ProceduralManager>()) water->target = bodyRoot();
  if (closestHand)
    if (auto* grip = closestHand->gameObject().getComponent<physics::FixedJoint>()) scene().destroy(*grip);
  leaveChain(*this);
  if (cm && cm->trailon)
    for (auto& trail : trails)
      if (trail) {
        trail->setEnabled(true);
        trail->gameObject().setActive(true);
      }
  if (ManSc* hero = currentHero(*this)) hero->Launch(0);
  // The throw grows with the gauge and the bought power.
  if (!TorusRenderer) TorusRenderer = torusRenderer(*this);
  const float red = TorusRenderer ? TorusRenderer->material().color.r : 1;
  const float f = crowd::launchForce(red, myManager ? myManager->launchfactor : 1);
  for (auto& body : rigs)
    if (body) {
      body->setUseGravity(true);
      body->addForce({0, f, f}, physics::ForceMode::Force);
    }
  // The chain end takes the camera; the one below goes next.
  Transform* body = bodyRoot();
  Transform* anchor = body && body->childCount() > 2 ? body->child(2) : nullptr;
  if (!connectedasPar && myFoll) myFoll->target = anchor;
  if (connectedasPar && childConnection)
    if (auto* below = childConnection->gameObject().getComponent<MinionSc>()) below->Release();
  // Free of the crowd, braked, turned face down and held so.
  transform().setParent(nullptr);
  if (myFoll && anchor) myFoll->Flyers.emplace_back(anchor);
  if (auto* rig = bodyRootRig()) {
    rig->setAngularDrag(999);
    rig->setAngularVelocity(Vec3(0));
    tween::rotate(tweens(*this), *body, Vec3(90, 0, 0), 0.05f);
    rig->setFreeze(physics::Axes::none(), physics::Axes::all());
  }
}

}  // namespace cf::game
