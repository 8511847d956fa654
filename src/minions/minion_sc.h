// A crowd minion: walks on the launch site, grabs the hero or the minion before
// it, flies when the chain is let go, and lands. One per minion root.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/rope/rope_material.h"

namespace cf::render {
class ParticleSystem;
class MeshRenderer;
class TrailRenderer;
}  // namespace cf::render
namespace cf::physics {
class RigidBody;
}
namespace cf::anim {
class Animator;
}

namespace cf::game {

class GameManager;
class FollowTarget;

class MinionSc : public BehaviourOf<MinionSc> {
 public:
  static const MethodTable<MinionSc>& methods();
  // Each feature file lists its own methods callable by name.
  static void addCrowdMethods(MethodTable<MinionSc>& table);
  static void addLandingMethods(MethodTable<MinionSc>& table);
  static void addOfferMethods(MethodTable<MinionSc>& table);

  // Engine hooks (minion_sc.cpp). The physics step runs one branch: the catch
  // test while walking, the flight while flying, the gauge while hanging.
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onAnimatorIK(int layer) override;

  // Crowd, catch, release and flight (minion_sc.cpp, minion_catch.cpp, minion_flight.cpp).
  void MakeRagdoll();
  void Die();
  void Kill();
  void Halt();
  // Resets the flip reference (new main minion, release).
  void touchres();
  void Tut3();
  void EnableRotate();
  void Follower();
  void MakeKinematic();
  Routine Connect();
  Routine ConnectToMinion(Transform& header);
  void Release();
  void NoRocket();

  // Landing outcomes (minion_landing.cpp) and in-flight offers (minion_offers.cpp).
  void MatchSwim(bool ismainLanding);
  void MatchWithSwim();
  void Bounce(float power, bool castler);
  void BounceWater(float power);
  void BounceCohort(float power);
  void Slide(const Vec3& oPosition);
  void Bounce2();
  void Dance(const Vec3& oPosition);
  void DoBounceEnable();
  void DoCohort();
  void NoStar();
  void CreateTimer(float timevalue);
  void CreateTimer2();
  void RV_Price();

  // Fields, in declaration order ------------------------------------------
  Ref<GameManager> myManager;
  Ref<Transform> target;
  bool dead = false;
  bool halted = false;
  Ref<render::ParticleSystem> jet1, jet2;
  Ref<FollowTarget> myFoll;
  bool bouncecohort = false;
  Ref<Transform> speeder;
  Vec3 offset{0};
  bool isbounce = false;
  std::vector<Ref<render::TrailRenderer>> trails;
  bool flying = false;
  bool connected = false;
  std::vector<Ref<Transform>> myHands;
  float xpos = 0;
  float ypos = 0;
  float change = 0;
  Vec3 oPos{0};
  Vec3 oPos2{0};
  Color colvec{0, 0, 0, 0};
  float avVelocity = 0;
  int tutnum = 0;
  Vec3 tempvelocity{0};
  Ref<render::MeshRenderer> TorusRenderer;
  rope::RopeMaterialRef RopeRenderer;
  input::Touch touch;
  bool ischildofpar = false;
  Ref<anim::Animator> myAni;
  bool canrotate = false;
  float realangle = 0;
  int flips = 0;
  bool stretch = false;
  bool ismain = false;
  bool downtown = false;
  float accumrotation = 0;
  float timetosplash = 0;
  bool distanceonce = false;
  float timesincereleased = -999999;
  std::vector<Ref<Transform>> greens;
  Vec3 bouncepos{0};
  std::vector<Ref<Transform>> Leg;
  Ref<Transform> swimming;
  Ref<GameObject> explo;
  bool connectedasPar = false;
  Ref<Transform> TT;
  int realflips = 0;
  bool onlyonce = true;
  float truePosZ = 0;
  Ref<Transform> lefthand;
  std::vector<Ref<physics::RigidBody>> rigs;
  bool bounced = false;
  bool canwaterbounce = true;
  bool cancohort = true;
  bool isSliding = false;
  float power = 0;
  float lastangle = -99;
  float launchfactor = 1;
  Ref<Transform> childConnection;
  Ref<Transform> head;
  Ref<Transform> closestHand;
  float reachtimer = 0;
  std::vector<Ref<Transform>> Hands;
  float meanvel = 0;
  float stretchtimer = 0;
  float extra = 0;  // grows by 0.5 after each attempt that caught nothing

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("myManager", myManager);
    v.visit("target", target);
    v.visit("dead", dead);
    v.visit("halted", halted);
    v.visit("jet1", jet1);
    v.visit("jet2", jet2);
    v.visit("myFoll", myFoll);
    v.visit("bouncecohort", bouncecohort);
    v.visit("speeder", speeder);
    v.visit("offset", offset);
    v.visit("isbounce", isbounce);
    v.visit("trails", trails);
    v.visit("flying", flying);
    v.visit("connected", connected);
    v.visit("myHands", myHands);
    v.visit("xpos", xpos);
    v.visit("ypos", ypos);
    v.visit("change", change);
    v.visit("oPos", oPos);
    v.visit("oPos2", oPos2);
    v.visit("colvec", colvec);
    v.visit("avVelocity", avVelocity);
    v.visit("tutnum", tutnum);
    v.visit("tempvelocity", tempvelocity);
    v.visit("TorusRenderer", TorusRenderer);
    v.visit("ischildofpar", ischildofpar);
    v.visit("myAni", myAni);
    v.visit("canrotate", canrotate);
    v.visit("realangle", realangle);
    v.visit("flips", flips);
    v.visit("stretch", stretch);
    v.visit("ismain", ismain);
    v.visit("downtown", downtown);
    v.visit("accumrotation", accumrotation);
    v.visit("timetosplash", timetosplash);
    v.visit("distanceonce", distanceonce);
    v.visit("timesincereleased", timesincereleased);
    v.visit("greens", greens);
    v.visit("bouncepos", bouncepos);
    v.visit("Leg", Leg);
    v.visit("swimming", swimming);
    v.visit("explo", explo);
    v.visit("connectedasPar", connectedasPar);
    v.visit("TT", TT);
    v.visit("realflips", realflips);
    v.visit("onlyonce", onlyonce);
    v.visit("truePosZ", truePosZ);
    v.visit("lefthand", lefthand);
    v.visit("rigs", rigs);
    v.visit("bounced", bounced);
    v.visit("canwaterbounce", canwaterbounce);
    v.visit("cancohort", cancohort);
    v.visit("isSliding", isSliding);
    v.visit("power", power);
    v.visit("lastangle", lastangle);
    v.visit("launchfactor", launchfactor);
    v.visit("childConnection", childConnection);
    v.visit("head", head);
    v.visit("closestHand", closestHand);
    v.visit("reachtimer", reachtimer);
    v.visit("Hands", Hands);
    v.visit("meanvel", meanvel);
    v.visit("stretchtimer", stretchtimer);
    v.visit("extra", extra);
  }

  // The counting part of the flip drive: takes the body root's pitch now
  // (degrees), adds the turn since the last one and completes a flip past 360.
  void countRotation(float pitch);

  // The body root (child 0) and its rigid body; null before the template is built.
  Transform* bodyRoot() const;
  physics::RigidBody* bodyRootRig() const;

 private:
  // minion_catch.cpp
  void catchTest();
  void takeHold();
  void gaugeUpdate();
  void holdOn(Transform& grabPoint);
  void retargetCrowd();
  void reachingArm();
  // minion_flight.cpp
  void flightStep();
  bool endStrandedFlight(const physics::RigidBody& rig);
  bool endSunkFlight();
  void mainFlight();
  void flipControl();
  void completedFlip();
  void swipeSteering();
  void followerStep();
  void takeOverFormation();
  void stretchPose();
  void clearFlipLabel();
  // Touch edges seen in a frame without a physics step wait for the next step.
  bool pressLatched_ = false;
  bool liftLatched_ = false;
  int lastStepFrame_ = -1;
  float restSeconds_ = 0;  // how long the main flyer has lain still
  // The leader's velocity the formation last gave this flyer, while it followed.
  bool inFormation_ = false;
  Vec3 formationVelocity_{0};
};

}  // namespace cf::game
