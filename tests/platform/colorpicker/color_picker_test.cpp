/*
 * Checks the colour arithmetic on its own, then a whole picker put together from widgets. In the
 * picker tests a colour goes in through setColor, a press on the square or the hue bar, or a hex
 * text, and is read back through color(). currentColor() holds the colour the edit started from,
 * so the two differ once something has been pressed.
 */
#include <gtest/gtest.h>

#include "platform/colorpicker/color_picker.h"
#include "ui_fixture.h"

namespace cf::colorpicker {
namespace {

TEST(Hsv, PrimariesGreysAndMixesGoThereAndBack) {
  struct Case {
    Color rgb;
    // Hue runs from 0 to 1 around the colour circle, so green is 1/3 and magenta 5/6. In the last
    // case the saturation is (0.5 - 0.25) / 0.5 = 0.5.
    Hsv hsv;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1}},
      {{0, 1, 0, 1}, {1 / 3.0f, 1, 1}},
      {{0, 0, 1, 1}, {2 / 3.0f, 1, 1}},
      {{1, 0, 1, 1}, {5 / 6.0f, 1, 1}},
      {{0, 0.5f, 0.5f, 1}, {0.5f, 1, 0.5f}},
      {{0.25f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    const Hsv h = toHsv(c.rgb);
    EXPECT_NEAR(h.h, c.hsv.h, 1e-6f);
    EXPECT_NEAR(h.s, c.hsv.s, 1e-6f);
    EXPECT_NEAR(h.v, c.hsv.v, 1e-6f);
    // Hsv has no alpha, so fromHsv takes it separately; 0.3 differs from the cases' alpha of 1 to
    // show which one is used.
    const Color back = fromHsv(h, 0.3f);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-6f);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-6f);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-6f);
    EXPECT_EQ(back.a, 0.3f);
  }
  // With three equal channels no hue can be worked out, so the second argument is returned.
  EXPECT_EQ(toHsv({0.5f, 0.5f, 0.5f, 1}, 0.7f).h, 0.7f) << "a grey keeps the hue it is given";
}

// A picker with its square, hue bar, alpha slider, hex field and swatches,
// driven through the pointer like a player.
class PickerTest : public ui::testing::UiTest {
 protected:
  void SetUp() override {
    build([&](Scene&, GameObject& c) {
      GameObject& root = widget(c, "ColorPicker", {0, 0}, {1000, 1400});
      picker = &root.addComponent<ColorPicker>();
      // Sizes are in canvas units, two to a screen pixel: 800 units become 400 pixels. Moving or
      // resizing a widget here shifts the pixel positions that the taps below rely on.
      GameObject& area = widget(root, "Area", {0, 200}, {800, 800});
      picker->area = area.addComponent<ColorArea>();
      picker->areaKnob = ui::rectOf(widget(area, "Knob", {0, 0}, {20, 20}));
      picker->hueBar = widget(root, "Hue", {450, 200}, {80, 800}).addComponent<HueBar>();
      picker->hexField = widget(root, "Hex", {0, -400}, {300, 80}).addComponent<ui::InputField>();
      picker->current = imageWidget(root, "Current", {300, -400}, {100, 80}).getComponent<ui::Image>();
      picker->compare = imageWidget(root, "Compare", {-300, -400}, {100, 80}).getComponent<ui::Image>();
    });
    frame();
  }
  ColorPicker* picker = nullptr;
};

TEST_F(PickerTest, SettingAColourStartsAnEditThatPressesThenChange) {
  picker->setColor({0, 0.5f, 0.5f, 0.75f});
  EXPECT_EQ(picker->color(), Color(0, 0.5f, 0.5f, 0.75f)) << "exactly as given";
  EXPECT_EQ(picker->currentColor(), Color(0, 0.5f, 0.5f, 0.75f));
  // 0.5 x 255 = 127.5 is written as 80 and 0.75 x 255 = 191.25 as BF. The text is rounded while
  // color() stays exact, so the colour is not read back from the field.
  EXPECT_EQ(picker->hexField->text(), "008080BF");
  EXPECT_FLOAT_EQ(picker->area->hue, 0.5f);
  // The area spans 400 x 400 pixels around (270, 580): its top right corner is full and bright.
  tap({470 - 1, 780 - 1});
  EXPECT_NEAR(picker->color().g, 1, 0.01f);
  EXPECT_NEAR(picker->color().r, 0, 0.01f);
  EXPECT_EQ(picker->color().a, 0.75f);
  EXPECT_EQ(picker->currentColor(), Color(0, 0.5f, 0.5f, 0.75f)) << "what a revert goes back to";
  // The bottom of the hue bar is red.
  tap({495, 381});
  // The tap is one pixel above the bar's lower edge at 380, a hue of about 1/400, which is why red
  // is not exact.
  EXPECT_NEAR(picker->color().r, 1, 0.02f);
  EXPECT_NEAR(picker->color().b, 0, 0.05f);
}

TEST_F(PickerTest, AHexTextPicksOnlyWhenItIsAColour) {
  picker->setColor({1, 1, 1, 1});
  EXPECT_FALSE(picker->pickHex("12345"));
  EXPECT_EQ(picker->color(), Color(1, 1, 1, 1));
  EXPECT_TRUE(picker->pickHex("FF000080"));
  // Hex 80 is 128, so the alpha is 128/255 and not exactly one half.
  EXPECT_EQ(picker->color(), Color(1, 0, 0, 128 / 255.0f));
}

}  // namespace
}  // namespace cf::colorpicker
