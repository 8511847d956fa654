// Keeps an effect that rides on the camera (the level's confetti shower) at
// least `lowest` high in the world: a camera low over the water and looking
// down put the shower under the water, where the sea hid it. Above that it
// stays where it was laid out under its parent. Look only.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class KeepAbove : public BehaviourOf<KeepAbove> {
 public:
  void start() override;
  void lateUpdate() override;

  float lowest = 0;  // world y

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override { v.visit("lowest", lowest); }

 private:
  Vec3 laidOut_{0};  // local position under the parent
};

}  // namespace cf::game
