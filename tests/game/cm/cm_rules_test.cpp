/*
 * Checks the panel's rules for text, rounding, labels and colour slots through direct calls, with
 * no game scene loaded. Text that cannot be read comes back as std::nullopt and not as a default,
 * which leaves the choice to the caller. The colour slots use an in-memory store, so reads before
 * writeColor see defaults.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cm/cm_rules.h"
#include "cm/text_slider.h"

namespace cf::game {
namespace {

TEST(CMRules, AColourFieldReadsAsAnHtmlColourOrNotAtAll) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Short forms double each digit, so 0F08 has alpha 88 in hex, which is 136, while 80 in the long
  // form is 128.
  const Case cases[] = {
      {"FF0000", Color(1, 0, 0, 1)},
      {"00FF0080", Color(0, 1, 0, 128 / 255.0f)},
      {"F00", Color(1, 0, 0, 1)},
      {"0F08", Color(0, 1, 0, 136 / 255.0f)},
      {"ff7b007b", Color(1, 123 / 255.0f, 0, 123 / 255.0f)},
      {"12345", std::nullopt},
      {"1234567", std::nullopt},
      {"", std::nullopt},
      {"#FFF", std::nullopt},  // "#" + text is "##FFF"
      {"GG0000", std::nullopt},
      {"+F0000", std::nullopt},
      {"FF0000FF00", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cm::fieldColor(c.text), c.expected) << c.text;
}

TEST(CMRules, SwitchesRoundHalvesToEven) {
  EXPECT_EQ(cm::switchValue(0.4f), 0);
  EXPECT_EQ(cm::switchValue(0.5f), 0);
  EXPECT_EQ(cm::switchValue(0.6f), 1);
  EXPECT_EQ(cm::switchValue(1.5f), 2);
  EXPECT_EQ(cm::switchValue(2.5f), 2);
}

TEST(CMRules, TheWorldIsClampedAndTheLevelMustBeAWholeNumberOfAtLeastOne) {
  struct Case {
    const char* text;
    std::optional<int> world, level;
  };
  const Case cases[] = {
      {"5", 5, 5},           {"0", 1, std::nullopt}, {"12", 9, 12},
      {"-3", 1, std::nullopt}, {"", std::nullopt, std::nullopt}, {"-", std::nullopt, std::nullopt},
      {"2.5", std::nullopt, std::nullopt}, {"abc", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cm::worldFromText(c.text), c.world) << c.text;
    EXPECT_EQ(cm::levelFromText(c.text), c.level) << c.text;
  }
}

TEST(CMRules, SliderLabelsShowDegreesAnglesAndPlainValues) {
  // The first flag multiplies by 60 and shows one decimal: 1.25 gives 75.0. The second drops the
  // decimals and rounds 1234.5 up to 1,235, unlike the switches, where a half goes to the even
  // number.
  EXPECT_EQ(sliderLabel(1.25f, true, false), "75.0");
  EXPECT_EQ(sliderLabel(180.4f, false, true), "180");
  EXPECT_EQ(sliderLabel(1234.5f, false, true), "1,235");
  EXPECT_EQ(sliderLabel(2.5167f, false, false), "2.52");
}

TEST(CMRules, ColourSlotsReadThePanelsDefaultsAndWriteAllFourChannels) {
  store::Store s = store::Store::inMemory();
  EXPECT_EQ(cm::readColor(s, 2), Color(1, 0.48235294f, 0, 0.48235294f));
  EXPECT_EQ(cm::readColor(s, 4), Color(0, 0.48235294f, 0.48235294f, 1));
  // A given fallback replaces the slot's own default when nothing is stored.
  EXPECT_EQ(cm::readColor(s, 4, Color(0, 0, 0, 0)), Color(0, 0, 0, 0));
  cm::writeColor(s, 5, {0.25f, 0.5f, 0.75f, 0.5f});
  EXPECT_EQ(s.getFloat("col_5_r"), 0.25f);
  EXPECT_EQ(s.getFloat("col_5_a"), 0.5f);
  EXPECT_EQ(cm::readColor(s, 5), Color(0.25f, 0.5f, 0.75f, 0.5f));
}

}  // namespace
}  // namespace cf::game
