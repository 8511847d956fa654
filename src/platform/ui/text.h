// A label: a UTF-8 string in DejaVu Sans (regular or bold) laid out in its
// rectangle, with "\n" line breaks and optional word wrap. Text that does not
// fit overflows the rectangle instead of being cut. Labels do not take the
// pointer unless raycastTarget is turned on, so a button's caption never hides
// the button.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/fonts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace cf::ui {

class Text : public ComponentOf<Text, Graphic> {
 public:
  Text();
  explicit Text(std::string text, float fontSize = 40, TextAnchor alignment = TextAnchor::MiddleCenter);
  Text(const Text& other);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // Em size in canvas units [> 0].
  float fontSize() const { return style_.fontSize; }
  void setFontSize(float size);
  FontStyle fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyle style);
  TextAnchor alignment() const { return style_.alignment; }
  void setAlignment(TextAnchor alignment);
  bool wrap() const { return style_.wrap; }
  void setWrap(bool wrap);
  float lineSpacing() const { return style_.lineSpacing; }
  void setLineSpacing(float spacing);
  // A dark edge round every glyph, so a label reads over any scene behind it.
  // Width in canvas units; 0 draws none.
  const Color& outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void setOutline(const Color& color, float width);

  // The text laid out in its rectangle, remade only when something changed.
  const TextLayout& layout(Fonts& fonts) const;
  // Size with no width limit (lines break at "\n" only), canvas units.
  Vec2 preferredSize(Fonts& fonts) const;

  void paint(Painter& painter) const override;
  void fields(FieldVisitor& visitor) override;

 private:
  void invalidate() { cache_.reset(); }

  std::string text_;
  TextStyle style_;
  FontStyle fontStyle_ = FontStyle::Regular;
  Color outlineColor_{0, 0, 0, 0.85f};
  float outlineWidth_ = 0;

  struct Cache {
    TextLayout layout;
    Vec2 box{0};
    const FontFace* face = nullptr;
  };
  mutable std::optional<Cache> cache_;
};

}  // namespace cf::ui
