/*
 * Holds a label's string and style and turns them into placed glyphs on demand. Setters that
 * affect the layout drop cache_, and the next layout call, usually from paint, builds it again; a
 * change of rectangle size or font face is noticed there by comparison. Any new property that
 * affects glyph positions must call invalidate and be compared in fields too.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include <array>

#include "platform/ui/enum_fields.h"
#include "platform/ui/painter.h"
#include "platform/ui/rect_transform.h"

namespace cf::ui {

namespace {

constexpr std::array<std::string_view, 9> kAnchorNames = {
    "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
    "middleRight", "lowerLeft", "lowerCenter", "lowerRight",
};
constexpr std::array<std::string_view, 2> kStyleNames = {"regular", "bold"};
// Zero and negative sizes passed to the constructor or setFontSize are raised to this.
constexpr float kMinFontSize = 0.01f;

}  // namespace

Text::Text() {
  raycastTarget_ = false;
  style_.fontSize = 40;
  style_.alignment = TextAnchor::MiddleCenter;
}

Text::Text(std::string text, float fontSize, TextAnchor alignment) : Text() {
  text_ = std::move(text);
  style_.fontSize = std::max(fontSize, kMinFontSize);
  style_.alignment = alignment;
}

// The layout cache belongs to the original's rectangle.
Text::Text(const Text& other) : ComponentOf(other), text_(other.text_), style_(other.style_), fontStyle_(other.fontStyle_) {}

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
}

void Text::setFontSize(float size) {
  style_.fontSize = std::max(size, kMinFontSize);
  invalidate();
}

void Text::setFontStyle(FontStyle style) {
  fontStyle_ = style;
  invalidate();
}

void Text::setAlignment(TextAnchor alignment) {
  style_.alignment = alignment;
  invalidate();
}

void Text::setWrap(bool wrap) {
  style_.wrap = wrap;
  invalidate();
}

void Text::setLineSpacing(float spacing) {
  style_.lineSpacing = spacing;
  invalidate();
}

// Keeps the cache, since the outline is applied at paint time and moves no glyph.
void Text::setOutline(const Color& color, float width) {
  outlineColor_ = color;
  outlineWidth_ = std::max(width, 0.0f);
}

// Without an owner or a rectangle the box is zero, which turns wrapping off and aligns the text
// about the origin. The returned reference points into the cache, so do not hold it across a
// setter or another layout call.
const TextLayout& Text::layout(Fonts& fonts) const {
  const FontFace& face = fonts.face(fontStyle_);
  const RectTransform* rt = hasOwner() ? rectTransform() : nullptr;
  const Vec2 box = rt ? rt->size() : Vec2(0);
  if (!cache_ || cache_->box != box || cache_->face != &face)
    cache_ = Cache{layoutText(face, text_, style_, box), box, &face};
  return cache_->layout;
}

// The width of 0 means no limit. Measures afresh on each call and leaves the cache alone.
Vec2 Text::preferredSize(Fonts& fonts) const {
  return measureText(fonts.face(fontStyle_), text_, style_.fontSize, 0);
}

void Text::paint(Painter& painter) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  const Color color = drawnColor();
  Color outline = outlineColor_;
  // At half opacity, the default outline alpha of 0.85 becomes 0.425.
  outline.a *= color.a;  // fades with the label
  painter.text(transform().localToWorld(), rt->rect(), layout(painter.fonts()), fontStyle_, style_.fontSize, color,
               TextOutline{outline, outlineWidth_});
}

// The visitor may write straight into the members, bypassing the setters, so the old values are
// kept for comparison. A visitor that only reads leaves the cached layout in place, as does a
// change of outline.
void Text::fields(FieldVisitor& visitor) {
  const std::string before = text_;
  const TextStyle styleBefore = style_;
  const FontStyle fontBefore = fontStyle_;
  visitor.visit("text", text_);
  visitor.visit("fontSize", style_.fontSize);
  visitEnum(visitor, "fontStyle", fontStyle_, kStyleNames);
  visitEnum(visitor, "alignment", style_.alignment, kAnchorNames);
  visitor.visit("wrap", style_.wrap);
  visitor.visit("lineSpacing", style_.lineSpacing);
  visitor.visit("outlineColor", outlineColor_);
  visitor.visit("outlineWidth", outlineWidth_);
  Graphic::fields(visitor);
  if (text_ != before || fontStyle_ != fontBefore || style_.fontSize != styleBefore.fontSize ||
      style_.alignment != styleBefore.alignment || style_.wrap != styleBefore.wrap ||
      style_.lineSpacing != styleBefore.lineSpacing)
    invalidate();
}

}  // namespace cf::ui
