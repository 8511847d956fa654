#include "ui/distsc.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace cf::game {

void distsc::fields(FieldVisitor& v) {
  v.visit("decreasing", decreasing);
  v.visit("val", val);
  v.visit("myText", myText);
}

void distsc::start() { myText = gameObject().getComponent<ui::Text>(); }

void distsc2::fields(FieldVisitor& v) {
  v.visit("decreasing", decreasing);
  v.visit("val", val);
  v.visit("myText", myText);
}

void distsc2::start() { myText = gameObject().getComponent<ui::Text>(); }

}  // namespace cf::game
