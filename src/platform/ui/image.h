// A coloured shape filling its rectangle: plain, rounded, a circle, or a named
// picture. Pictures with a registered texture (UiSystem::setPicture) draw it;
// others draw a placeholder card in a colour of their own with the name on it,
// so world pictures are told apart before any art exists. A medal is a disc
// of struck metal in the image's colour: a light rim round a face lit so that
// even a dark tint (bronze) reads on a dark panel.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace cf::ui {

enum class SpriteKind { Solid, Rounded, Circle, Picture, Medal };

// A medal's face and rim for its tint: the face keeps the tint's hue with its
// brightest channel lifted to at least 0.85; the rim is that face gone most of
// the way to white. Alpha stays the tint's.
Color medalFace(const Color& tint);
Color medalRim(const Color& tint);

enum class FillMethod {
  None,
  Horizontal,  // from the left edge
  Vertical,    // from the bottom edge
  Radial360,   // clockwise from the bottom, around the centre
};

class Image : public ComponentOf<Image, Graphic> {
 public:
  Image() = default;
  explicit Image(const Color& color, SpriteKind sprite = SpriteKind::Solid);

  SpriteKind sprite() const { return sprite_; }
  void setSprite(SpriteKind sprite) { sprite_ = sprite; }
  // The picture's name; setting one makes the image a picture.
  const std::string& picture() const { return picture_; }
  void setPicture(std::string name);

  // Canvas units, Rounded only [>= 0].
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float radius) { cornerRadius_ = radius; }

  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  // The drawn part with a fill method, clamped to [0, 1].
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  void paint(Painter& painter) const override;
  void fields(FieldVisitor& visitor) override;

 private:
  void paintPlaceholder(Painter& painter, const Mat4& toScreen) const;
  void paintMedal(Painter& painter, const Mat4& toScreen) const;

  SpriteKind sprite_ = SpriteKind::Solid;
  std::string picture_;
  float cornerRadius_ = 24;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
};

}  // namespace cf::ui
