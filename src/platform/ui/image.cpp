/*
 * Draws an image by choosing one of three routes from its sprite kind. Medals become three stacked
 * discs; pictures ask the painter for a texture and fall back to a labelled card when there is
 * none; the other kinds are a single shape. Every route takes its rectangle from the RectTransform
 * and its colour from drawnColor(), so tint and alpha reach all of them. paint() checks for the
 * RectTransform first, and the two helpers rely on that.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/ui/enum_fields.h"
#include "platform/ui/painter.h"
#include "platform/ui/rect_transform.h"

namespace cf::ui {

namespace {

// Both tables follow the declaration order of their enums, so a new enumerator needs its name at
// the same position.
constexpr std::array<std::string_view, 5> kSpriteNames = {"solid", "rounded", "circle", "picture", "medal"};
constexpr std::array<std::string_view, 4> kFillNames = {"none", "horizontal", "vertical", "radial360"};

// Picture falls to Solid, which gives a textured picture the whole rectangle. Medal does too, but
// paintMedal() sets its own shape.
render::SpriteShape shapeOf(SpriteKind kind) {
  switch (kind) {
    case SpriteKind::Rounded: return render::SpriteShape::RoundedRect;
    case SpriteKind::Circle: return render::SpriteShape::Circle;
    default: return render::SpriteShape::Solid;
  }
}

render::FillMethod fillOf(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal: return render::FillMethod::Horizontal;
    case FillMethod::Vertical: return render::FillMethod::Vertical;
    case FillMethod::Radial360: return render::FillMethod::Radial360;
    default: return render::FillMethod::None;
  }
}

// A steady, fairly saturated colour per picture name.
Color placeholderColor(const std::string& name) {
  const std::size_t h = std::hash<std::string>{}(name);
  const float hue = static_cast<float>(h % 360) / 60.0f;
  // x rises and falls between 0 and 1 as hue crosses each pair of sectors. A hash remainder of 90
  // gives hue 1.5 and x 0.5, hence (0.275, 0.55, 0), and (0.525, 0.8, 0.25) once m is added.
  const float x = 1 - std::abs(std::fmod(hue, 2.0f) - 1);
  const float c = 0.55f, m = 0.25f;
  Vec3 rgb = hue < 1 ? Vec3(c, c * x, 0) : hue < 2 ? Vec3(c * x, c, 0) : hue < 3 ? Vec3(0, c, c * x)
           : hue < 4 ? Vec3(0, c * x, c) : hue < 5 ? Vec3(c * x, 0, c) : Vec3(c, 0, c * x);
  rgb += m;
  return {rgb.r, rgb.g, rgb.b, 1};
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The rectangle shrunk by `by` local units on every side.
Rect inset(const Rect& r, float by) { return {r.min + Vec2(by), r.max - Vec2(by)}; }

}  // namespace

Color medalFace(const Color& tint) {
  const float top = std::max({tint.r, tint.g, tint.b});
  if (top <= 1e-4f) return {0.85f, 0.85f, 0.85f, tint.a};  // black has no hue to keep
  // One factor for all three channels keeps their ratios: (0.5, 0.3, 0.1) has lift 1.7 and becomes
  // (0.85, 0.51, 0.17). A tint already at 0.85 or brighter has lift 1.
  const float lift = std::max(1.0f, 0.85f / top);
  return {std::min(tint.r * lift, 1.0f), std::min(tint.g * lift, 1.0f), std::min(tint.b * lift, 1.0f), tint.a};
}

Color medalRim(const Color& tint) {
  Color rim = lerp(medalFace(tint), Color::white(), 0.7f);
  // Blending towards white must not change how transparent the medal is.
  rim.a = tint.a;
  return rim;
}

Image::Image(const Color& color, SpriteKind sprite) : sprite_(sprite) { color_ = color; }

void Image::setPicture(std::string name) {
  picture_ = std::move(name);
  sprite_ = SpriteKind::Picture;
}

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::paint(Painter& painter) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Mat4& toScreen = transform().localToWorld();
  ShapeStyle style;
  style.shape = shapeOf(sprite_);
  style.cornerRadius = cornerRadius_;
  style.fill = fillOf(fillMethod_);
  style.fillAmount = fillAmount_;
  // Leaves before any texture lookup; the fill method and amount play no part in a medal.
  if (sprite_ == SpriteKind::Medal) return paintMedal(painter, toScreen);
  if (sprite_ == SpriteKind::Picture) {
    style.texture = painter.picture(picture_);
    if (style.texture == 0) return paintPlaceholder(painter, toScreen);
  }
  painter.shape(toScreen, rt->rect(), drawnColor(), style);
}

void Image::paintPlaceholder(Painter& painter, const Mat4& toScreen) const {
  const Rect r = rectTransform()->rect();
  ShapeStyle card;
  card.shape = render::SpriteShape::RoundedRect;
  card.cornerRadius = std::min(r.width(), r.height()) * 0.08f;
  card.fill = fillOf(fillMethod_);
  card.fillAmount = fillAmount_;
  painter.shape(toScreen, r, times(placeholderColor(picture_), drawnColor()), card);
  // On a 300 by 200 card the height allows 40 and the width 48, so the label is 40 units high;
  // tiny and huge cards stop at 8 and 96.
  const float size = std::clamp(std::min(r.height() * 0.2f, r.width() * 0.16f), 8.0f, 96.0f);
  painter.label(toScreen, r, picture_, FontStyle::Bold, size, times(Color::white(), drawnColor()));
}

void Image::paintMedal(Painter& painter, const Mat4& toScreen) const {
  const Rect r = rectTransform()->rect();
  const float side = std::min(r.width(), r.height());
  const Color tint = drawnColor();
  const Color face = medalFace(tint);
  Color sheen = lerp(face, Color::white(), 0.22f);
  sheen.a = tint.a;
  ShapeStyle disc;
  disc.shape = render::SpriteShape::Circle;
  // Painted from back to front, each disc covering the middle of the one before. With a side of
  // 100 the insets are 7 and 20, so the diameters are 100, 86 and 60.
  painter.shape(toScreen, r, medalRim(tint), disc);
  painter.shape(toScreen, inset(r, side * 0.07f), face, disc);
  // A raised middle, struck a little lighter than the face round it.
  painter.shape(toScreen, inset(r, side * 0.2f), sheen, disc);
}

void Image::fields(FieldVisitor& visitor) {
  Graphic::fields(visitor);
  visitEnum(visitor, "sprite", sprite_, kSpriteNames);
  visitor.visit("picture", picture_);
  visitor.visit("cornerRadius", cornerRadius_);
  visitEnum(visitor, "fillMethod", fillMethod_, kFillNames);
  visitor.visit("fillAmount", fillAmount_);
}

}  // namespace cf::ui
