/*
 * Multiplies a graphic's colour by its tint channel by channel, leaving both stored values as they
 * were, and exposes the colour and raycast flag, but not the tint, to visitors.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace cf::ui {

Color Graphic::drawnColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

void Graphic::fields(FieldVisitor& visitor) {
  visitor.visit("color", color_);
  visitor.visit("raycastTarget", raycastTarget_);
}

}  // namespace cf::ui
