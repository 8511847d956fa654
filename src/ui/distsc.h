// Marker components of the distance labels the reward animates: `distsc` on
// the HUD's distance label (the collect counts it down), `distsc2` on child 0
// of a flyer's floating coin label. No behaviour of their own.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::ui {
class Text;
}

namespace cf::game {

class distsc : public BehaviourOf<distsc> {
 public:
  void start() override;

  bool decreasing = false;  // the collect is counting `val` down
  int val = 0;              // feet
  Ref<ui::Text> myText;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("decreasing", decreasing);
    v.visit("val", val);
    v.visit("myText", myText);
  }
};

class distsc2 : public BehaviourOf<distsc2> {
 public:
  void start() override;

  bool decreasing = false;
  int val = 0;
  Ref<ui::Text> myText;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("decreasing", decreasing);
    v.visit("val", val);
    v.visit("myText", myText);
  }
};

}  // namespace cf::game
