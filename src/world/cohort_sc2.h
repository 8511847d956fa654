// The hint label of the hold scheme: in cohort "TapnHold" it reads
// "Hold\nto aim" (two lines).
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class CohortSc2 : public BehaviourOf<CohortSc2> {
 public:
  void start() override;
};

}  // namespace cf::game
