// Pointer events of a UI object bound to methods by name, for scene data: the
// launch area "Jumper" binds its press and release to the game's methods.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/binding.h"
#include "platform/ui/pointer_handler.h"

namespace cf::ui {

class PointerTrigger : public ComponentOf<PointerTrigger>, public PointerHandler {
 public:
  UiEvent<> onDown;
  UiEvent<> onUp;
  UiEvent<> onClick;

  void onPointerDown(const PointerEventData&) override { onDown.invoke(); }
  void onPointerUp(const PointerEventData&) override { onUp.invoke(); }
  void onPointerClick(const PointerEventData&) override { onClick.invoke(); }

  void fields(FieldVisitor& visitor) override;
};

}  // namespace cf::ui
