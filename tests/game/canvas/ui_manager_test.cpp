// UIManager: the settings panel and its switches, the banner backdrop, the
// "Enhanced" store layout and the buttons it hides during an attempt.
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "cm/cm_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/haptics/haptics.h"
#include "platform/sdk/sdk.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "ui/banner_backdrop.h"
#include "ui/ui_manager.h"

namespace cf {
namespace {

using test::CanvasOptions;
using test::CanvasScene;

constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

// panel is the row's child name under SettingsPanel, and key is the integer in the store that its
// switch flips, 1 for on and 0 for off.
struct Row {
  const char* panel;
  const char* key;
};
constexpr Row kRows[] = {{"PanelVol", "sfx"}, {"PanelHap", "haptic"}};

// What a settings row shows.
struct Shown {
  float value;
  bool lit;
  Color knob;
};
// Reads the state from the drawn components and not from the store, so a press that saves its key
// without redrawing the row is caught. The knob is the first child of SwitchBlue's first child; a
// change to that hierarchy has to be followed here.
Shown shown(CanvasScene& s, const Row& row) {
  GameObject& r = s.at(std::string("SettingsPanel/") + row.panel);
  GameObject& sw = r.transform().find("SwitchBlue")->gameObject();
  return {sw.getComponent<ui::Scrollbar>()->value(),
          r.transform().find("ImageOn")->gameObject().getComponent<ui::Image>()->enabled(),
          sw.transform().childAt({0, 0})->gameObject().getComponent<ui::Image>()->color()};
}

void expectOn(CanvasScene& s, const Row& row, bool on) {
  const Shown got = shown(s, row);
  EXPECT_EQ(got.value, on ? 1.0f : 0.0f) << row.panel;
  EXPECT_EQ(got.lit, on) << row.panel;
  EXPECT_EQ(got.knob, on ? kCyan : kWhite) << row.panel;
}

GameObject& switchOf(CanvasScene& s, const Row& row) {
  return s.at(std::string("SettingsPanel/") + row.panel + "/SwitchBlue");
}

TEST(SettingsPanel, FreshInstallShowsBothSwitchesOnAndThePrivacyButton) {
  CanvasScene s;
  s.frames(1);
  s.tap(s.at("Settings"));
  ASSERT_TRUE(s.at("SettingsPanel").activeSelf());
  for (const Row& row : kRows) expectOn(s, row, true);
  EXPECT_TRUE(s.engine().haptics().enabled());
  s.frames(1);  // the consent answer comes in the SDK's next update
  EXPECT_TRUE(s.at("SettingsPanel/ButtonP").activeSelf());
  EXPECT_FALSE(s.engine().sdk().crossPromoVisible());

  s.tap(s.at("SettingsPanel/Close"));
  EXPECT_FALSE(s.at("SettingsPanel").activeSelf());
  EXPECT_TRUE(s.engine().sdk().crossPromoVisible());
}

TEST(SettingsPanel, EachPressFlipsItsKeyAndRedrawsTheWholePanel) {
  for (const Row& pressed : kRows) {
    SCOPED_TRACE(pressed.key);
    CanvasScene s;
    s.frames(1);
    s.tap(s.at("Settings"));
    s.tap(switchOf(s, pressed));
    // The fallback of 1 is the opposite of the expected 0, so a press that stored nothing would
    // fail here.
    EXPECT_EQ(s.store().getInt(pressed.key, 1), 0);
    // Comparing addresses works because both loops walk kRows by reference; a copied row would
    // never match. The row that was not pressed has to stay on.
    for (const Row& row : kRows) expectOn(s, row, &row == &pressed ? false : true);
    EXPECT_EQ(s.engine().haptics().enabled(), std::string(pressed.key) != "haptic");

    s.tap(switchOf(s, pressed));
    EXPECT_EQ(s.store().getInt(pressed.key, 1), 1);
    for (const Row& row : kRows) expectOn(s, row, true);
    EXPECT_TRUE(s.engine().haptics().enabled());
  }
}

TEST(SettingsPanel, ConsentThatDoesNotApplyHidesThePrivacyButton) {
  CanvasScene s;
  s.engine().sdk().setConsentApplies(false);
  s.frames(1);
  s.tap(s.at("Settings"));
  s.frames(1);
  EXPECT_FALSE(s.at("SettingsPanel/ButtonP").activeSelf());
}

TEST(SettingsPanel, SoundOffFadesOnlyTheEnabledCoinSound) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    CanvasScene s;
    auto& points = *s.scene().find("Points")->getComponent<audio::AudioSource>();
    points.setEnabled(enabled);
    const float before = points.volume();
    s.frames(1);
    // ChangeSetting is called directly, with the panel still closed. The switches start on in a
    // fresh scene, so a single call turns the sound off.
    s.manager().getComponent<game::UIManager>()->ChangeSetting("sfx");
    // The fade takes time, so the volume is read after 0.2 seconds; a disabled source has to keep
    // the volume it had before.
    s.seconds(0.2f);
    EXPECT_EQ(points.volume(), enabled ? 0.0f : before);
  }
}

struct BannerCase {
  int width, height;
  float backdrop;  // canvas units
};

// 540 / 960 = 0.5625 and 572 / 1000 = 0.572 stay within the limit and get 150 units, while 573 /
// 1000 = 0.573 is already over it and gets 0. 1080 by 1920 has the first aspect at twice the
// pixels and the same 150, since the size is in canvas units.
TEST(Banner, BackdropIsSizedByTheScreenAspect) {
  // 0.5725 is the widest aspect that keeps the backdrop.
  const BannerCase cases[] = {{540, 960, 150}, {1080, 1920, 150}, {572, 1000, 150}, {573, 1000, 0}, {768, 1024, 0}};
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    CanvasScene s(CanvasOptions::onScreen(c.width, c.height));
    GameObject& backdrop = s.scene().findObjectOfType<game::BannerBackdrop>(true)->gameObject();
    s.frames(3);  // start asks for the banner; the SDK answers in its next update
    EXPECT_TRUE(s.engine().sdk().bannerVisible());
    EXPECT_EQ(ui::rectOf(backdrop).sizeDelta(), Vec2(0, c.backdrop));
  }
}

TEST(Banner, NotAskedForWhenAdvertsAreOff) {
  CanvasScene s;
  // The CM panel in the scene with its opener active: a CM build.
  GameObject& cm = s.scene().createObject("CMCanvas");
  s.scene().createObject("CM", &cm.transform());
  cm.addComponent<game::CMManager>();
  // Three frames are enough for the banner to appear in the backdrop test, so a hidden banner here
  // is not merely late.
  s.frames(3);
  EXPECT_FALSE(s.engine().sdk().bannerVisible());
}

TEST(Settings, HiddenDuringAnAttemptAndBackAtTheReset) {
  CanvasScene s;
  s.frames(1);
  auto& ui = *s.manager().getComponent<game::UIManager>();
  ui.HideButtons();
  EXPECT_FALSE(s.at("Settings").activeSelf());
  ui.ShowButtons();
  EXPECT_TRUE(s.at("Settings").activeSelf());
}

// Cohort "Enhanced" moves items 0 and 2 into the places of 3 and 4 and parks
// 1, 3 and 4 far away; the default layout stays as built.
TEST(EnhancedStore, OffersThreeItemsInTheLastThreePlaces) {
  CanvasScene plain;
  CanvasScene enhanced(CanvasOptions::inCohort("Enhanced"));
  plain.frames(3);
  enhanced.frames(3);
  auto pos = [](CanvasScene& s, int i) { return s.at("StorePanel").transform().child(i)->position(); };
  // The loop covers six children, 0 to 5. Their left-to-right order is checked first because the
  // plain scene then serves as the ruler for the places in the other one.
  for (int i = 0; i < 5; ++i) EXPECT_LT(pos(plain, i).x, pos(plain, i + 1).x) << "plain row in order";
  // Through the canvas' scales a world position comes back within rounding.
  auto near = [](Vec3 a, Vec3 b, float tolerance) { return glm::length(a - b) <= tolerance; };
  EXPECT_TRUE(near(pos(enhanced, 0), pos(plain, 3), 0.01f));
  EXPECT_TRUE(near(pos(enhanced, 2), pos(plain, 4), 0.01f));
  EXPECT_TRUE(near(pos(enhanced, 5), pos(plain, 5), 0.01f));
  // Near 999999 neighbouring float values are 0.0625 apart, so the 0.01 used above would be finer
  // than the numbers can hold; a tolerance of 1 leaves room for the rounding.
  for (int parked : {1, 3, 4}) EXPECT_TRUE(near(pos(enhanced, parked), Vec3(-999999, -999999, -99999), 1)) << parked;
}

}  // namespace
}  // namespace cf
