/*
 * Drives adverts, the cohort menu, the banner and consent screens through pointer taps in a
 * headless world. The fixture puts one full-screen canvas button under the overlay and attaches
 * the SDK to the UI system. A test asks the SDK to show something, steps frames, then taps at the
 * centre the overlay gives for one of its buttons. The click count of the canvas button tells
 * whether a tap got past the overlay.
 */
#include "platform/sdk/sdk.h"
#include "platform/ui/button.h"
#include "ui_fixture.h"

namespace cf::ui::testing {
namespace {

class Overlay : public UiTest {
 protected:
  Overlay() {
    build([&](Scene&, GameObject& c) {
      // A canvas button under everything, to see that the overlay keeps the pointer.
      auto& b = imageWidget(c, "under", {0, 0}, {1080, 1920}).addComponent<Button>();
      b.onClick.addListener([this] { ++canvasClicks; });
    });
    ui->attachSdk(sdk);
  }
  // Runs before sdk and the base fixture's world are destroyed, so the UI system lets go of the
  // SDK while both still exist.
  ~Overlay() override { ui->detachSdk(); }

  // Frames of 1/60 s with the SDK's own update, as the engine runs it.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) step();
  }
  void step() {
    frame();
    sdk.update(1.0f / 60);
  }
  void tapAt(Vec2 p) {
    press(p);
    step();
    release(p);
    step();
    step();  // the completion the SDK queued is delivered here
  }
  std::optional<Vec2> button(OverlayAction a, int index = 0) { return ui->sdkOverlay().buttonCenter(a, index); }

  sdk::Sdk sdk;
  int canvasClicks = 0;
};

TEST_F(Overlay, AnInterstitialCanBeClosedAfterTwoSecondsAndHoldsThePointer) {
  int completed = 0;
  sdk.showInterstitial([&] { ++completed; });
  run(1);
  EXPECT_FALSE(button(OverlayAction::CloseAdvert)) << "no close button before 2 s";
  tapAt({270, 480});
  EXPECT_EQ(canvasClicks, 0) << "the card covers the game";
  EXPECT_TRUE(ui->isPointerOverUI());
  // The tap above took 3 steps, so 60 + 3 + 66 = 129 steps will have run, about 2.15 s, just past
  // the 2 s mark.
  run(1.1f);
  const auto close = button(OverlayAction::CloseAdvert);
  ASSERT_TRUE(close);
  tapAt(*close);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(ui->sdkOverlay().modal());
  tapAt({270, 480});
  EXPECT_EQ(canvasClicks, 1) << "the game takes taps again";
}

TEST_F(Overlay, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  std::vector<bool> results;
  sdk.showRewardedVideo([&](bool ok) { results.push_back(ok); });
  run(1);
  ASSERT_TRUE(button(OverlayAction::CloseAdvert)) << "closable at any time";
  tapAt(*button(OverlayAction::CloseAdvert));
  // tapAt ends with a step that delivers the completion, so the first result is in before the
  // second video starts.
  sdk.showRewardedVideo([&](bool ok) { results.push_back(ok); });
  run(5.2f);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(Overlay, TheCohortMenuSetsTheCohortPickedWithThePointer) {
  sdk.showCohortDebugMenu();
  step();
  ASSERT_TRUE(ui->sdkOverlay().modal());
  const auto& names = ui->sdkOverlay().cards().cohortMenuNames();
  const int sideview = static_cast<int>(std::find(names.begin(), names.end(), "Sideview") - names.begin());
  // std::find gives end() for a missing name, which makes the index equal to size() and stops the
  // test here.
  ASSERT_LT(sideview, static_cast<int>(names.size()));
  tapAt(*button(OverlayAction::ChooseCohort, sideview));
  EXPECT_EQ(sdk.cohort(), "Sideview");

  sdk.showCohortDebugMenu();
  step();
  tapAt(*button(OverlayAction::DismissCohortMenu));
  EXPECT_EQ(sdk.cohort(), "Sideview");
  EXPECT_FALSE(ui->sdkOverlay().modal());
}

TEST_F(Overlay, TheBannerReportsItsHeightAndCoversTheBottomStrip) {
  // A height of -1 left in place would show that the callback did not run.
  float height = -1;
  sdk.showBanner([&](float h) { height = h; });
  step();
  EXPECT_EQ(height, SdkOverlay::kBannerPoints);
  tapAt({270, 30});  // 150 units = 75 pixels tall on a 540 x 960 screen
  EXPECT_EQ(canvasClicks, 0);
  tapAt({270, 90});
  EXPECT_EQ(canvasClicks, 1);
}

TEST_F(Overlay, ConsentScreensCloseFromTheirButtons) {
  int closed = 0;
  sdk.showConsentSettings([&] { ++closed; });
  step();
  tapAt(*button(OverlayAction::CloseConsentSettings));
  EXPECT_EQ(closed, 1);

  sdk.showConsentBanner();
  step();
  ASSERT_TRUE(button(OverlayAction::DismissConsentBanner));
  tapAt(*button(OverlayAction::DismissConsentBanner));
  EXPECT_FALSE(ui->sdkOverlay().cards().consentBannerVisible());
  EXPECT_EQ(canvasClicks, 0);
}

}  // namespace
}  // namespace cf::ui::testing
