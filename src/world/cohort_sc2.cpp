/*
 * Replaces the label's text once at start; other cohorts keep the laid-out text, and a missing
 * label asserts in debug builds.
 */
#include "world/cohort_sc2.h"

#include <cassert>

#include "flow/cohorts.h"
#include "kit/services.h"
#include "platform/ui/text.h"

namespace cf::game {

void CohortSc2::start() {
  auto* label = gameObject().getComponent<ui::Text>();
  assert(label && "the hold hint needs a text label on its object");
  if (label && inCohort(*this, cohort::kTapnHold)) label->setText("Hold\nto aim");
}

}  // namespace cf::game
