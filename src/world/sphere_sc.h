// A sphere that shows itself only while it is low: below a height of -30 it
// grows to scale 2.75 over 2.5 s, at -30 and above it shrinks away over 2 s.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class SphereSc : public BehaviourOf<SphereSc> {
 public:
  static constexpr float kLowY = -30;        // world height
  static constexpr float kGrownScale = 2.75f;

  void start() override;
  void update() override;
};

}  // namespace cf::game
