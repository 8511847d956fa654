/*
 * Vert() only changes the scroll bar's value; update() reads that value afresh and paints the knob
 * that awake() looked up, so the colour follows without a call between them.
 */
#include "flow/new_switch.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"

namespace cf::game {

const MethodTable<NewSwitch>& NewSwitch::methods() {
  static const MethodTable<NewSwitch> table = MethodTable<NewSwitch>().add("Vert", &NewSwitch::Vert);
  return table;
}

void NewSwitch::awake() {
  Transform* knob = transform().childAt({0, 0});
  assert(knob && "a switch needs its knob at child 0 of child 0");
  if (knob) handle = knob->gameObject().getComponent<ui::Image>();
}

void NewSwitch::update() {
  auto* bar = gameObject().getComponent<ui::Scrollbar>();
  if (!bar || !handle) return;
  // Exactly 0.5 shows red.
  handle->setColor(bar->value() > 0.5f ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1));
}

void NewSwitch::Vert() {
  // A value of 0.2 becomes 0.8.
  if (auto* bar = gameObject().getComponent<ui::Scrollbar>()) bar->setValue(1 - bar->value());
}

}  // namespace cf::game
