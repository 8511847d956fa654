/*
 * Passes the three events to a visitor under their scene-data names.
 */
#include "platform/ui/pointer_trigger.h"

namespace cf::ui {

void PointerTrigger::fields(FieldVisitor& visitor) {
  onDown.fields(visitor, "onDown");
  onUp.fields(visitor, "onUp");
  onClick.fields(visitor, "onClick");
}

}  // namespace cf::ui
