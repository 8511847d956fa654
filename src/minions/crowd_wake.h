// Keeps the body parts of resting minions out of the physics world while
// nothing could touch them. Resting: the parts are kinematic, posed by the walk
// animation or held by the swimming figure. Bullet would still move, re-box
// and pair every one of them every step (a swimmer's parts sit in the water's
// trigger, 18 overlaps a step each). Near the hero or near a loose minion (one
// whose rag doll is simulated: hanging, flying, lying about) the parts join,
// so contacts, the catch, the chain and the landings see the same bodies as
// ever; elsewhere the root's own body is the minion's one body. On the
// GameManager's object; minions sign up at start.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace cf::game {

class MinionSc;
class ManSc;

class CrowdWake : public BehaviourOf<CrowdWake> {
 public:
  // World units between a resting minion's middle and the nearest hero hand,
  // hero head or loose minion: the parts join within wakeDistance and leave
  // beyond sleepDistance (the gap keeps them from flickering in and out).
  float wakeDistance = 3.5f;
  float sleepDistance = 5.0f;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("wakeDistance", wakeDistance);
    v.visit("sleepDistance", sleepDistance);
  }

  void join(MinionSc& minion);
  void fixedUpdate() override;

  // Whether the minion's parts are in the physics world now.
  static bool partsIn(const MinionSc& minion);

 private:
  void gatherLoose();
  ManSc* hero();

  struct Member {
    Ref<MinionSc> minion;
    bool partsIn = true;  // parts start in the world, as built
  };
  std::vector<Member> crowd_;
  std::vector<Vec3> loose_;  // scratch: what a walking minion's parts could touch
  Ref<GameObject> heroRig_;
  Ref<ManSc> hero_;
};

}  // namespace cf::game
