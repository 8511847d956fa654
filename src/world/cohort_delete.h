// A hint of the hold scheme beside the tap hint "Tap": in cohort "TapnHold"
// the sibling "Tap" is removed and this object stays; in every other cohort
// this object is removed.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace cf::game {

class CohortDelete : public BehaviourOf<CohortDelete> {
 public:
  void start() override;

  std::string cohortname;  // scene data; the cohort is fixed by the code

  void fields(FieldVisitor& v) override { v.visit("cohortname", cohortname); }
};

}  // namespace cf::game
