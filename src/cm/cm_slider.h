// On each slider of the CM panel: while it is dragged both page backgrounds
// turn half transparent, so the designer sees the scene change behind them.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"

namespace cf::game {

class CM_Slider : public BehaviourOf<CM_Slider>, public ui::PointerHandler {
 public:
  void start() override;
  void onPointerDown(const ui::PointerEventData& event) override { fade(0.5f); }
  void onPointerUp(const ui::PointerEventData& event) override { fade(1); }

  Ref<ui::Image> CM1;  // background of "CMPanel"
  Ref<ui::Image> CM2;  // background of "CMPanel2"
  Color wcol;          // the backgrounds' colour, taken from CM1 at start

  void fields(FieldVisitor& v) override {
    v.visit("CM1", CM1);
    v.visit("CM2", CM2);
    v.visit("wcol", wcol);
  }

 private:
  void fade(float alpha);
};

}  // namespace cf::game
