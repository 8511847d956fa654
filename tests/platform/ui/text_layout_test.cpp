/*
 * Checks text measuring, line layout, caret positions and UTF-8 decoding. Many expected positions
 * are built from measureText on the same face instead of fixed numbers, so they follow whatever
 * advances the font has. Layout coordinates grow upwards from the lower left corner of the box, so
 * a later line has a smaller baseline. The last two tests do without the fixture: one decodes
 * plain byte strings, the other gives Fonts paths to files that do not exist.
 */
#include <gtest/gtest.h>

#include "platform/ui/fonts.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/utf8.h"

namespace cf::ui {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  const FontFace& regular() { return fonts.face(FontStyle::Regular); }
  // The default size equals the 40 that lay() sets, so a measured width can serve directly as a
  // box width or an expected pen position.
  float width(std::string_view s, float size = 40) { return measureText(regular(), s, size).x; }
  TextLayout lay(std::string_view s, Vec2 box, TextAnchor a = TextAnchor::UpperLeft, bool wrap = true) {
    TextStyle style;
    style.fontSize = 40;
    style.alignment = a;
    style.wrap = wrap;
    return layoutText(regular(), s, style, box);
  }
  // The text of each line, trailing spaces kept.
  static std::vector<std::string> lines(const TextLayout& t) {
    std::vector<std::string> out;
    for (const TextLine& l : t.lines) {
      std::u32string s;
      // first and count index glyphs, not source bytes; a newline has no glyph and so does not
      // show up in the result.
      for (int g = l.first; g < l.first + l.count; ++g) s.push_back(t.glyphs[g].codepoint);
      out.push_back(encodeUtf8(s));
    }
    return out;
  }

  Fonts fonts;
};

TEST_F(TextLayoutTest, TheGameFontLoadsWithSaneMetrics) {
  ASSERT_TRUE(regular().hasOutlines()) << "DejaVu Sans must be installed (fonts-dejavu-core)";
  EXPECT_GT(regular().ascent(), 0.8f);
  EXPECT_LT(regular().descent(), -0.1f);
  EXPECT_NEAR(regular().lineHeight(), 1.164f, 0.01f);
  EXPECT_GT(measureText(fonts.face(FontStyle::Bold), "Next Level", 40).x, width("Next Level"));
  EXPECT_FALSE(regular().rasterize(U'A', 32).pixels.empty());
  // A space has an advance but no ink, so an empty bitmap is its correct result.
  EXPECT_TRUE(regular().rasterize(U' ', 32).pixels.empty());
}

TEST_F(TextLayoutTest, MeasuringScalesWithTheFontSizeAndAddsUpAdvances) {
  EXPECT_NEAR(width("1000 ft", 80), 2 * width("1000 ft", 40), 1e-3f);
  // kerning() is per unit of font size, hence the factor 40 for the default size.
  EXPECT_NEAR(width("ab"), width("a") + width("b") + regular().kerning(U'a', U'b') * 40, 1e-4f);
  EXPECT_LT(width("AV"), width("A") + width("V")) << "kerning pulls A and V together";
  EXPECT_EQ(width(""), 0);
}

TEST_F(TextLayoutTest, NewlinesStartLinesOneLineHeightApart) {
  const TextLayout t = lay("Best:\n300 ft", {600, 400});
  ASSERT_EQ(lines(t), (std::vector<std::string>{"Best:", "300 ft"}));
  EXPECT_EQ(t.glyphs.size(), 11u) << "the newline is not a glyph";
  // "Best:" takes bytes 0 to 4 and the newline byte 5, so the second line starts at 6.
  EXPECT_EQ(t.lines[1].sourceBegin, 6);
  EXPECT_NEAR(t.lines[0].baseline - t.lines[1].baseline, t.lineHeight, 1e-4f);
  EXPECT_NEAR(t.height, 2 * t.lineHeight, 1e-4f);
  EXPECT_EQ(lay("", {600, 400}).lines.size(), 1u) << "an empty text still has a line for a caret";
  EXPECT_EQ(lines(lay("a\n\nb", {600, 400})), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(TextLayoutTest, WrappingBreaksAfterTheLastSpaceThatFits) {
  const float full = width("Next Level");
  EXPECT_EQ(lines(lay("Next Level", {full, 100})).size(), 1u) << "exactly as wide as the box fits";
  // One unit too narrow for the whole text, so the line breaks after the space; that space stays
  // in the first line's glyphs but not in its width.
  const TextLayout t = lay("Next Level", {full - 1, 100});
  EXPECT_EQ(lines(t), (std::vector<std::string>{"Next ", "Level"}));
  EXPECT_NEAR(t.lines[0].width, width("Next"), 1e-3f) << "a trailing space takes no width";
  EXPECT_EQ(lines(lay("Next Level", {full - 1, 100}, TextAnchor::UpperLeft, false)).size(), 1u)
      << "without wrapping the text overflows";

  const TextLayout three = lay("Tap to jump over the crowd", {width("Tap to jump"), 300});
  EXPECT_EQ(lines(three), (std::vector<std::string>{"Tap to jump ", "over the ", "crowd"}));
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenLetters) {
  const float box = width("Advert");
  const TextLayout t = lay("Advertisement", {box, 300});
  ASSERT_GE(t.lines.size(), 2u);
  EXPECT_EQ(lines(t)[0], "Advert");
  for (const TextLine& l : t.lines) EXPECT_LE(l.width, box + 1e-3f);
  std::string joined;
  for (const std::string& s : lines(t)) joined += s;
  EXPECT_EQ(joined, "Advertisement") << "no letter lost";
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndTheBlockInTheBox) {
  const Vec2 box{400, 300};
  const float w = width("Go");
  struct Case {
    TextAnchor anchor;
    float x;           // pen of the first glyph
    float blockTop;    // top of the line block
  };
  const TextLayout probe = lay("Go", box);
  const float h = probe.lineHeight;
  // With a line height of 46, for example, MiddleRight centres the block on y = 150, so its top is
  // at 173; LowerCenter rests it on y = 0, so its top is at 46.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 300},
      {TextAnchor::UpperCenter, (400 - w) / 2, 300},
      {TextAnchor::MiddleRight, 400 - w, 150 + h / 2},
      {TextAnchor::LowerCenter, (400 - w) / 2, h},
  };
  for (const Case& c : cases) {
    const TextLayout t = lay("Go", box, c.anchor);
    EXPECT_NEAR(t.glyphs[0].pen.x, c.x, 1e-3f) << int(c.anchor);
    // The baseline sits the ascent (plus half the spare line space) below the block top.
    const float inset = (h - (t.ascent - t.descent)) / 2 + t.ascent;
    EXPECT_NEAR(t.lines[0].baseline, c.blockTop - inset, 1e-3f) << int(c.anchor);
  }
  const TextLayout two = lay("a\nbbb", box, TextAnchor::UpperRight);
  EXPECT_NEAR(two.glyphs[0].pen.x, 400 - width("a"), 1e-3f) << "each line aligns on its own";
}

TEST_F(TextLayoutTest, CaretPositionsFollowTheGlyphs) {
  const TextLayout t = lay("12\n34", {400, 300});
  EXPECT_EQ(t.caret(0), t.glyphs[0].pen);
  EXPECT_NEAR(t.caret(2).x, width("12"), 1e-3f) << "end of the first line";
  // Source offset 3 is the '3' after the newline at offset 2, but it is glyph 2, since the newline
  // has no glyph.
  EXPECT_EQ(t.caret(3), t.glyphs[2].pen);
  EXPECT_NEAR(t.caret(99).x, width("34"), 1e-3f) << "past the end: after the last glyph";
}

TEST(Utf8, DecodesValidTextAndReplacesBadBytes) {
  EXPECT_EQ(decodeUtf8("é×€😀"), (std::u32string{0xE9, 0xD7, 0x20AC, 0x1F600}));
  // The literal is split because b is a hex digit and \xFFb would read as one escape.
  EXPECT_EQ(decodeUtf8("a\xFF" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(decodeUtf8("\xC3"), (std::u32string{0xFFFD})) << "a truncated sequence";
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD})) << "an overlong form";
  EXPECT_EQ(encodeUtf8(decodeUtf8("Über 500 ft ×3")), "Über 500 ft ×3");
}

TEST(Fonts, AMissingFontFileStillMeasuresText) {
  Fonts fonts("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
  const FontFace& face = fonts.face(FontStyle::Regular);
  EXPECT_FALSE(face.hasOutlines());
  // Without outlines each of these characters advances 0.6 of the font size: 4 * 0.6 * 10 = 24.
  EXPECT_NEAR(measureText(face, "abcd", 10).x, 4 * 0.6f * 10, 1e-4f);
  EXPECT_TRUE(face.rasterize(U'a', 20).pixels.empty());
}

}  // namespace
}  // namespace cf::ui
