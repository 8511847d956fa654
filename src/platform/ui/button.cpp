/*
 * Turns pointer events into a pressed state, a tint and clicks. interactable_ and pressed_ decide
 * currentTint, and applyTint pushes the result to the target graphic after a press, a release or a
 * call to setInteractable.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"

namespace cf::ui {

// pressed_ is left out, so a copy of a held button starts released.
Button::Button(const Button& other)
    : ComponentOf(other),
      targetGraphic(other.targetGraphic),
      colors(other.colors),
      onClick(other.onClick),
      interactable_(other.interactable_) {}

void Button::awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject().getComponent<Graphic>());
  applyTint();
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  // Otherwise a button turned off while held would show as pressed when turned on again.
  if (!on) pressed_ = false;
  applyTint();
}

Color Button::currentTint() const {
  if (!interactable_) return colors.disabled;
  return pressed_ ? colors.pressed : colors.normal;
}

void Button::applyTint() {
  if (Graphic* g = targetGraphic.get()) g->setTint(currentTint());
}

void Button::click() {
  if (interactable_ && isActiveAndEnabled()) onClick.invoke();
}

void Button::onPointerDown(const PointerEventData&) {
  if (!interactable_) return;
  pressed_ = true;
  applyTint();
}

void Button::onPointerUp(const PointerEventData&) {
  pressed_ = false;
  applyTint();
}

void Button::onPointerClick(const PointerEventData&) { click(); }

void Button::onDisable() {
  pressed_ = false;
  // Multiplying by white changes nothing, so the graphic shows its own colour while the button is
  // disabled.
  if (Graphic* g = targetGraphic.get()) g->setTint(Color::white());
}

void Button::fields(FieldVisitor& visitor) {
  visitor.visit("interactable", interactable_);
  visitor.visit("targetGraphic", targetGraphic);
  visitor.visit("normalColor", colors.normal);
  visitor.visit("pressedColor", colors.pressed);
  visitor.visit("disabledColor", colors.disabled);
  onClick.fields(visitor, "onClick");
}

}  // namespace cf::ui
