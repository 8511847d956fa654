/*
 * Settles at start which of two sibling hints survives; returning after its own removal keeps
 * "Tap" from being removed too.
 */
#include "world/cohort_delete.h"

#include "flow/cohorts.h"
#include "kit/services.h"
#include "platform/core/scene.h"

namespace cf::game {

void CohortDelete::start() {
  if (!inCohort(*this, cohort::kTapnHold)) {
    scene().destroy(gameObject());
    return;
  }
  if (Transform* parent = transform().parent())
    if (Transform* tap = parent->find("Tap")) scene().destroy(tap->gameObject());
}

}  // namespace cf::game
