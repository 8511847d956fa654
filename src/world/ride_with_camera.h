// Keeps an effect's emitter a little ahead of and above the main camera, so
// what it lets fall (the reward's coins) falls across the view wherever the
// camera has gone. Above in the world, not the camera's up: a camera low over
// the water looking down would otherwise put the emitter under the water.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class RideWithCamera : public BehaviourOf<RideWithCamera> {
 public:
  void start() override;
  void lateUpdate() override;

  float ahead = 5.5f;  // world units along the camera's view
  float above = 3;     // world units straight up

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("ahead", ahead);
    v.visit("above", above);
  }

 private:
  Ref<Transform> camera_;  // found once: no scene search per frame
};

}  // namespace cf::game
