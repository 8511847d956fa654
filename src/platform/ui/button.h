// A clickable button. A click (press and release on it) runs its onClick
// bindings, then its listeners, when it is interactable. A button that is not
// interactable still takes the pointer, so the press does not fall through to
// whatever lies below, but it never clicks.
//
// Its target graphic (the Image on its object unless set) is tinted by state:
// normal, pressed (while held), disabled (not interactable). The tint
// multiplies the graphic's own colour, which stays the game's to set.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/binding.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace cf::ui {

struct ColorTint {
  Color normal{1, 1, 1, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public ComponentOf<Button>, public PointerHandler, public LayoutHook {
 public:
  Button() = default;
  Button(const Button& other);

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Held down by the pointer right now.
  bool pressed() const { return pressed_; }

  Ref<Graphic> targetGraphic;  // empty: the first graphic on the button's object
  ColorTint colors;
  UiEvent<> onClick;

  // What a click does: the bindings and listeners, if interactable.
  void click();
  // The tint for the present state, applied to the target graphic.
  Color currentTint() const;

  void onPointerDown(const PointerEventData& event) override;
  void onPointerUp(const PointerEventData& event) override;
  void onPointerClick(const PointerEventData& event) override;
  void onLayout() override { applyTint(); }
  void awake() override;
  void onDisable() override;
  void fields(FieldVisitor& visitor) override;

 private:
  void applyTint();

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace cf::ui
