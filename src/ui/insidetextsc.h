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
  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;

  Ref<ui::Slider> slider;
  Ref<ui::Text> myText;
};

}  // namespace cf::game
