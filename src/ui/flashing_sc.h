// A label that pulses forever: a text flashes yellow and red, anything else
// breathes between scales 0.35 and 0.25, half a second each way.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class FlashingSc : public BehaviourOf<FlashingSc> {
 public:
  void start() override;

 private:
  void stepA();
  void stepB();
};

}  // namespace cf::game
