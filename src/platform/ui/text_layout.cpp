#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/utf8.h"

namespace cf::ui {

namespace {

constexpr float kFitSlack = 1e-3f;  // canvas units; a line exactly as wide as the box fits

struct Span {
  int begin, end;  // code points; `end` excludes the "\n"
};

class Breaker {
 public:
  Breaker(const FontFace& face, std::u32string_view text, float size, float maxWidth)
      : face_(face), text_(text), size_(size), maxWidth_(maxWidth) {}

  // Greedy breaking of one paragraph: a line ends after the last space that
  // fits; with no space on the line, before the letter that does not fit.
  void paragraph(int begin, int end, std::vector<Span>& out) const {
    int lineStart = begin, lastSpace = -1;
    float x = 0;
    for (int k = begin; k < end; ++k) {
      const char32_t c = text_[k];
      float w = step(k, lineStart);
      if (maxWidth_ > 0 && c != U' ' && k > lineStart && x + w > maxWidth_ + kFitSlack) {
        const int next = lastSpace >= lineStart ? lastSpace + 1 : k;
        out.push_back({lineStart, next});
        lineStart = next;
        lastSpace = -1;
        x = width(lineStart, k);
        w = step(k, lineStart);
      }
      if (c == U' ') lastSpace = k;
      x += w;
    }
    out.push_back({lineStart, end});
  }

 private:
  // Advance of code point k, with kerning against its neighbour on the line.
  float step(int k, int lineStart) const {
    float w = face_.advance(text_[k]) * size_;
    if (k > lineStart) w += face_.kerning(text_[k - 1], text_[k]) * size_;
    return w;
  }
  float width(int begin, int end) const {
    float x = 0;
    for (int k = begin; k < end; ++k) x += step(k, begin);
    return x;
  }

  const FontFace& face_;
  std::u32string_view text_;
  float size_;
  float maxWidth_;
};

float horizontalFraction(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1.0f;
    default: return 0.0f;
  }
}

// 1 for the top, 0.5 for the middle, 0 for the bottom of the box.
float verticalFraction(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 0.0f;
    default: return 1.0f;
  }
}

}  // namespace

Vec2 TextLayout::caret(int index) const {
  for (const PlacedGlyph& g : glyphs)
    if (g.source == index) return g.pen;
  // Past the last glyph of its line: the end of that line.
  for (const TextLine& line : lines) {
    if (index < line.sourceBegin || index > line.sourceEnd) continue;
    if (line.count == 0) return {0, line.baseline};
    const PlacedGlyph& last = glyphs[line.first + line.count - 1];
    return {last.pen.x + last.advance, line.baseline};
  }
  if (glyphs.empty()) return {0, lines.empty() ? 0 : lines.back().baseline};
  const PlacedGlyph& last = glyphs.back();
  return {last.pen.x + last.advance, last.pen.y};
}

TextLayout layoutText(const FontFace& face, std::u32string_view text, const TextStyle& style, Vec2 box) {
  const float size = std::max(style.fontSize, 0.0f);
  TextLayout out;
  out.lineHeight = face.lineHeight() * size * std::max(style.lineSpacing, 0.0f);
  out.ascent = face.ascent() * size;
  out.descent = face.descent() * size;

  // 1. Lines: paragraphs at "\n", then wrapping inside each.
  std::vector<Span> spans;
  const Breaker breaker(face, text, size, style.wrap ? box.x : 0);
  int start = 0;
  const int n = static_cast<int>(text.size());
  for (int k = 0; k <= n; ++k) {
    if (k < n && text[k] != U'\n') continue;
    breaker.paragraph(start, k, spans);
    start = k + 1;
  }

  // 2. Glyphs along each line, then horizontal alignment.
  const float hx = horizontalFraction(style.alignment);
  for (const Span& span : spans) {
    TextLine line;
    line.first = static_cast<int>(out.glyphs.size());
    line.sourceBegin = span.begin;
    line.sourceEnd = span.end;
    float x = 0;
    for (int k = span.begin; k < span.end; ++k) {
      if (k > span.begin) x += face.kerning(text[k - 1], text[k]) * size;
      const float advance = face.advance(text[k]) * size;
      out.glyphs.push_back({text[k], k, {x, 0}, advance});
      x += advance;
      if (text[k] != U' ') line.width = x;
    }
    line.count = static_cast<int>(out.glyphs.size()) - line.first;
    const float shift = (box.x - line.width) * hx;
    for (int g = line.first; g < line.first + line.count; ++g) out.glyphs[g].pen.x += shift;
    out.width = std::max(out.width, line.width);
    out.lines.push_back(line);
  }

  // 3. Vertical placement of the block; extra line spacing is shared above
  // and below each line's glyphs.
  out.height = out.lineHeight * static_cast<float>(out.lines.size());
  const float vy = verticalFraction(style.alignment);
  const float top = box.y * vy + out.height * (1 - vy);
  const float inset = (out.lineHeight - (out.ascent - out.descent)) * 0.5f + out.ascent;
  for (std::size_t i = 0; i < out.lines.size(); ++i) {
    TextLine& line = out.lines[i];
    line.baseline = top - out.lineHeight * static_cast<float>(i) - inset;
    for (int g = line.first; g < line.first + line.count; ++g) out.glyphs[g].pen.y = line.baseline;
  }
  return out;
}

TextLayout layoutText(const FontFace& face, std::string_view utf8, const TextStyle& style, Vec2 box) {
  const std::u32string text = decodeUtf8(utf8);
  return layoutText(face, std::u32string_view(text), style, box);
}

Vec2 measureText(const FontFace& face, std::string_view utf8, float fontSize, float maxWidth) {
  TextStyle style;
  style.fontSize = fontSize;
  style.wrap = maxWidth > 0;
  const TextLayout layout = layoutText(face, utf8, style, {maxWidth, 0});
  return {layout.width, layout.height};
}

}  // namespace cf::ui
