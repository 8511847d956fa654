// Lays a string out in a box: lines broken at "\n" and, with wrapping, at
// spaces (a word longer than the box is broken between letters), aligned
// horizontally per line and vertically as a block. Text that does not fit the
// box overflows it rather than being cut. Needs only font metrics, so it works
// headless. Units: canvas units, box from (0, 0) bottom-left to `box`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/font_face.h"

namespace cf::ui {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  float fontSize = 36;    // em size, canvas units [> 0]
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // break lines at the box width (a box width <= 0 never wraps)
  float lineSpacing = 1;  // multiplies the font's line height [> 0]
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  int source = 0;    // index of the code point in the laid-out text
  Vec2 pen{0};       // baseline origin of the glyph in the box
  float advance = 0;
};

struct TextLine {
  int first = 0;         // first glyph
  int count = 0;         // glyphs, trailing spaces included
  int sourceBegin = 0;   // code points [sourceBegin, sourceEnd), the "\n" excluded
  int sourceEnd = 0;
  float width = 0;       // without trailing spaces
  float baseline = 0;    // y of the baseline in the box
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // newlines are not glyphs
  std::vector<TextLine> lines;      // at least one, even for empty text
  float width = 0;                  // widest line
  float height = 0;                 // lines x line height
  float lineHeight = 0;
  float ascent = 0;                 // font ascent and descent at this size
  float descent = 0;

  // Baseline point of a caret standing before code point `index` (the end of
  // the text for index >= the length).
  Vec2 caret(int index) const;
};

TextLayout layoutText(const FontFace& face, std::u32string_view text, const TextStyle& style, Vec2 box);
TextLayout layoutText(const FontFace& face, std::string_view utf8, const TextStyle& style, Vec2 box);

// Size the text takes with no box limit (lines break at "\n" only), or with
// lines wrapped at `maxWidth` when it is > 0.
Vec2 measureText(const FontFace& face, std::string_view utf8, float fontSize, float maxWidth = 0);

}  // namespace cf::ui
