// A label showing its parent slider as "value/maximum".
#pragma once

#include "platform/core/behaviour.h"

namespace cf::ui {
class Slider;
class Text;
}  // namespace cf::ui

namespace cf::game {

class insidetextsc : public BehaviourOf<insidetextsc> {
 public:
  void start() override;
  void update() override;

  Ref<ui::Slider> slider;
  Ref<ui::Text> myText;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("slider", slider);
    v.visit("myText", myText);
  }
};

}  // namespace cf::game
