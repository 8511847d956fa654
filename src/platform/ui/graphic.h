// Something a canvas draws and the pointer can hit: the base of Image and
// Text. Its colour is the game's to set (and to tween); the tint is the
// widget's (a Button's pressed or disabled look) and multiplies it when drawn.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace cf::ui {

class Painter;
class RectTransform;

class Graphic : public Component {
 public:
  using KeySelf = Graphic;
  bool isA(TypeKey key) const override { return key == typeKey<Graphic>() || Component::isA(key); }
  const Color& color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void setAlpha(float alpha) { color_.a = alpha; }

  // Whether the pointer can hit it at all.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  const Color& tint() const { return tint_; }
  void setTint(const Color& tint) { tint_ = tint; }
  Color drawnColor() const;

  // The object's rectangle, or null when it has none (nothing is drawn or hit).
  RectTransform* rectTransform() const;

  // Draws itself with the object's current placement.
  virtual void paint(Painter& painter) const = 0;

  void fields(FieldVisitor& visitor) override;

 protected:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Color tint_ = Color::white();
};

}  // namespace cf::ui
