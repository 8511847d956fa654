// The minion's steering on the navigation mesh: wanders, and runs to the
// hero's head when he comes near. The locomotion controller turns the agent's
// wish into walking.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::nav {
class NavMeshAgent;
}
namespace cf::anim {
class Animator;
}

namespace cf::game {

class MinionLocomotion;

class MinionAI : public BehaviourOf<MinionAI> {
 public:
  static const MethodTable<MinionAI>& methods();

  // Engine hooks: awake is the before-start set-up.
  void awake() override;
  void update() override;

  // Cancels the pending "NewDes", schedules the next in 5 to 15 s and draws a
  // new wander destination (three in four anywhere on the launch site, else
  // near the hero's spot).
  void NewDes();
  void SetTarget(Transform* t) { target = t; }

  // Within this distance of the target (world units) a minion runs to it.
  static constexpr float kRunRange = 10;
  static constexpr float kRunSpeed = 6;     // units per second
  static constexpr float kWanderSpeed = 0.5f;

  Ref<MinionLocomotion> character;
  Ref<Transform> target;  // the hero's head
  Vec3 oPos{0};
  Ref<nav::NavMeshAgent> agent;
  Ref<anim::Animator> animator;
  bool halt = false;      // stop wandering (the hero has jumped)
  Vec3 dest{0};           // present wander destination

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("character", character);
    v.visit("target", target);
    v.visit("oPos", oPos);
    v.visit("agent", agent);
    v.visit("animator", animator);
    v.visit("halt", halt);
    v.visit("dest", dest);
  }
};

}  // namespace cf::game
