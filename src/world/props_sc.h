// Marks a prop of cohort "WaterBounce": in every other cohort it is removed
// at start.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class props : public BehaviourOf<props> {
 public:
  void start() override;
};

}  // namespace cf::game
