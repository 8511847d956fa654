// What makes the hero's rope carry him: a body may never be further than the
// rope's length from the rope's top. Slack below that, taut at it. Applied
// before every physics step to a dynamic body; kinematic ones are left alone.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::physics {
class RigidBody;
}
namespace cf::rope {
class Rope;
}

namespace cf::game {

class RopeLimit : public BehaviourOf<RopeLimit> {
 public:
  void fixedUpdate() override;

  Ref<Transform> anchor;  // the rope's top
  float length = 10;      // world units [> 0]; taken from the active rope when there is one
  Ref<Transform> ropes;   // the ropes' parent: the active one gives the length

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("anchor", anchor);
    v.visit("length", length);
    v.visit("ropes", ropes);
  }

 private:
  Ref<rope::Rope> active_;  // found once; looked for again if it goes inactive
};

}  // namespace cf::game
