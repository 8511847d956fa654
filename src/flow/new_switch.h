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
  void awake() override;
  void update() override;

  // Flips the scroll bar: value = 1 - value.
  void Vert();

  Ref<ui::Image> handle;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("handle", handle);
  }
};

}  // namespace cf::game
