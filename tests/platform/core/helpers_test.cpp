/*
 * Covers the small conversions the rest of the platform builds on: feet and z, rounding, number
 * and colour text, random draws and JSON. The tables put the edge cases side by side, above all
 * halves, values too big for an int, NaN and malformed text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/random.h"

namespace cf {
namespace {

TEST(FeetScale, ZeroAtFifteenAndInverse) {
  EXPECT_EQ(feetFromZ(15), 0.0f);
  // (681.6667 - 15) x 1.5 = 1000: a unit of z is one and a half feet, counted from z = 15.
  EXPECT_NEAR(feetFromZ(681.6667f), 1000, 1e-3);
  EXPECT_NEAR(feetFromZ(5), -15, 1e-4) << "behind the start line counts backwards";
  EXPECT_NEAR(feetFromZ(zFromFeet(500)), 500, 1e-3);
  EXPECT_NEAR(zFromFeet(500), 348.3333f, 1e-3);
  EXPECT_EQ(feetFromZ(215), 300.0f);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {2.6f, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(roundToEvenInt(in), out) << in;
}

TEST(Rounding, FloatsBeyondTheIntRangeSaturate) {
  const std::pair<float, int> cases[] = {
      {3e9f, 2147483647}, {-3e9f, -2147483647 - 1}, {1e30f, 2147483647}, {std::nanf(""), 0}, {-7.9f, -7}};
  for (auto [in, out] : cases) EXPECT_EQ(truncToInt(in), out) << in;
  EXPECT_EQ(roundToEvenInt(5e9f), 2147483647);
}

TEST(NumberFormats, FixedGroupedAndGeneral) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {0, "0", "0"},          {499.6, "0", "500"},         {2.5, "0", "3"},
      {-2.5, "0", "-3"},      {1234567, "n0", "1,234,567"}, {999.5, "n0", "1,000"},
      {1.25, "n1", "1.3"},    {1234.5, "n2", "1,234.50"},  {-0.2, "0", "0"},
      {60, "n1", "60.0"},     {12, "n0", "12"},
  };
  // Text rounds halves away from zero, so 2.5 becomes 3 here but 2 in roundToEvenInt. Rounding
  // comes before grouping (999.5 gives 1,000), and a value that rounds to zero loses its minus
  // sign.
  for (auto& c : cases) EXPECT_EQ(formatNumber(c.value, c.format), c.text) << c.value << " " << c.format;
  const std::pair<float, const char*> general[] = {
      {1.5f, "1.5"}, {250, "250"}, {0.1f, "0.1"}, {1234567, "1234567"}, {12345678, "1.234568E+07"},
      {-3, "-3"},    {0, "0"},     {1e-5f, "1E-05"}};
  // Seven significant digits are kept; a whole number that needs eight switches to an exponent,
  // which parseInt below refuses.
  for (auto [v, t] : general) EXPECT_EQ(formatGeneral(v), t);
  EXPECT_EQ(parseInt("250"), 250);
  EXPECT_EQ(parseInt(""), std::nullopt);
  EXPECT_EQ(parseInt("1.234568E+07"), std::nullopt);
  EXPECT_EQ(parseInt("12a"), std::nullopt);
}

TEST(ColorText, HexRoundTripAndErrors) {
  EXPECT_EQ(colorToHex({0, 200 / 255.f, 0, 1}), "00C800FF");
  auto c = colorFromHex("#FF7B0080");
  // Stops here if parsing failed, because the next lines read through the optional.
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->g, 123 / 255.f, 1e-6);
  EXPECT_NEAR(c->a, 128 / 255.f, 1e-6);
  EXPECT_EQ(colorFromHex("#12345"), std::nullopt);
  EXPECT_EQ(colorFromHex("GG0000FF"), std::nullopt);
  // Six digits leave the alpha out, and it becomes 1.
  EXPECT_EQ(colorFromHex("00FF00")->a, 1.0f);
}

TEST(RandomSource, RangesAndRepeatability) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.range(-20.0f, 20.0f);
    EXPECT_EQ(x, b.range(-20.0f, 20.0f));
    differs |= x != c.range(-20.0f, 20.0f);
    EXPECT_GE(x, -20);
    EXPECT_LE(x, 20);
    const int k = a.range(0, 3);
    // The result is not needed: b has to draw as often as a, or the next comparison would be out
    // of step.
    b.range(0, 3);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 3) << "the upper bound of an integer draw is excluded";
  }
  EXPECT_TRUE(differs);
  // An empty range gives its lower bound.
  EXPECT_EQ(a.range(5, 5), 5);
  int hist[3] = {};
  for (int i = 0; i < 3000; ++i) ++hist[a.range(0, 3)];
  // About 1000 draws are expected for each value. The seed is set, so the counts are the same on
  // each run.
  for (int h : hist) EXPECT_GT(h, 850);
}

TEST(Json, NumbersAndStringsInOneCompactForm) {
  Json j = Json::object();
  j["name"] = "a\"b\n";
  j["list"] = Json::array({jsonNumber(1.0), jsonNumber(2.5), jsonNumber(0.1f), jsonNumber(-348.3333f), true});
  j["nan"] = jsonNumber(std::nan(""));
  j["bad"] = "x\xFF";
  // Keys keep the order they were added in, whole numbers drop the decimal point and 0.1f is
  // written as a short 0.1. NaN has no JSON form and becomes null, and the byte FF, which is not
  // valid UTF-8, is replaced by U+FFFD.
  EXPECT_EQ(jsonText(j), "{\"name\":\"a\\\"b\\n\",\"list\":[1,2.5,0.1,-348.3333,true],\"nan\":null,\"bad\":\"x\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace cf
