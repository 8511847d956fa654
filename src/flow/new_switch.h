// A scroll bar used as an on/off switch: its knob shows green when on (value
// above 0.5) and red when off, and Vert() flips it. The knob is the image on
// child 0 of child 0 of the switch (the handle inside the sliding area).
#pragma once

#include "platform/core/behaviour.h"

namespace cf::ui {
class Image;
}

namespace cf::game {

class NewSwitch : public BehaviourOf<NewSwitch> {
 public:
  static const MethodTable<NewSwitch>& methods();
  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;

  // Flips the scroll bar: value = 1 - value.
  void Vert();

  Ref<ui::Image> handle;
};

}  // namespace cf::game
