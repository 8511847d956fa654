// The minion's steering on the navigation mesh: wanders, and runs to the
// hero's head when he comes near. The locomotion controller turns the agent's
// wish into walking.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class MinionAI : public BehaviourOf<MinionAI> {
 public:
  void fields(FieldVisitor& v) override;

  Ref<Transform> target;  // the hero's head
  Vec3 oPos{0};
  bool halt = false;      // stop wandering (the hero has jumped)
  Vec3 dest{0};           // present wander destination
};

}  // namespace cf::game
