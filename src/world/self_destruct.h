// Removes its object after a while: one-shot sounds, pop-up labels and effects.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class SelfDestruct : public BehaviourOf<SelfDestruct> {
 public:
  explicit SelfDestruct(float seconds = 3) : seconds(seconds) {}
  void fields(FieldVisitor& v) override { v.visit("seconds", seconds); }
  void start() override;
  float seconds;  // game seconds after start
};

}  // namespace cf::game
