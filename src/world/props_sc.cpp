#include "world/props_sc.h"

#include "flow/cohorts.h"
#include "flow/services.h"
#include "platform/core/scene.h"

namespace cf::game {

void props::start() {
  if (!inCohort(*this, cohort::kWaterBounce)) scene().destroy(gameObject());
}

}  // namespace cf::game
