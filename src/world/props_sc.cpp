/*
 * One check at start removes the whole object, not just this component.
 */
#include "world/props_sc.h"

#include "flow/cohorts.h"
#include "kit/services.h"
#include "platform/core/scene.h"

namespace cf::game {

void props::start() {
  if (!inCohort(*this, cohort::kWaterBounce)) scene().destroy(gameObject());
}

}  // namespace cf::game
