/*
 * Plays the advert-offer paths of the game scene with chosen attempt and money counts, then checks
 * which offers appear and what a click on one pays. The base fixture seeds the store, loads the
 * scene and looks up its managers, so `start` has to come first in a test. The video tests put a
 * hand-held advert card behind the SDK, so a click leaves the game paused until the test closes
 * the card as watched or unwatched.
 */
#include <gtest/gtest.h>

#include <set>

#include "flow/game_manager.h"
#include "game_fixture.h"
#include "hero/follow_target.h"
#include "minions/minion_sc.h"
#include "platform/sdk/sdk.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/money_increaser.h"
#include "ui/rv_script.h"
#include "ui/ui_manager.h"
#include "world/trampoline_sc.h"

namespace cf {
namespace {

using test::GameFixture;

struct OfferTest : ::testing::Test {
  GameFixture g;
  game::UIManager* ui = nullptr;
  game::GameManager* gm = nullptr;
  // The store is filled before the scene loads, so the scene starts from these counts. Each call
  // loads the scene again and refreshes `ui` and `gm`; pointers taken from an earlier load must
  // not be reused.
  void start(int attempts, int money) {
    g.store().setInt("attempts", attempts);
    g.store().setInt("money", money);
    g.store().setInt("didtut", 1);
    g.loadGame();
    g.frames(3);
    ui = g.scene().findObjectOfType<game::UIManager>();
    gm = g.scene().findObjectOfType<game::GameManager>();
  }
  // Items that got a free-upgrade offer over many tries.
  std::set<int> offeredItems(int tries) {
    std::set<int> items;
    for (int i = 0; i < tries; ++i) {
      ui->CreateRV_1();
      for (GameObject* o : g.scene().findAllWithTag("RV_Button")) {
        items.insert(o->getComponent<game::RVScript>()->index);
        // Clearing the buttons after each draw keeps an offer from being counted again on the next
        // try.
        g.scene().destroy(*o);
      }
      g.frames(1);
    }
    return items;
  }
};

TEST_F(OfferTest, NoFreeUpgradeBeforeFourAttempts) {
  start(3, 0);
  // With one draw in eight making an offer, 120 empty tries would happen by luck about once in ten
  // million, so an empty set points to the attempt limit.
  EXPECT_TRUE(offeredItems(120).empty());
}

TEST_F(OfferTest, SixAttemptsOfferOnlyTheFirstTwoItemsThePlayerCannotAfford) {
  start(6, 0);
  const auto items = offeredItems(200);
  EXPECT_FALSE(items.empty()) << "one draw in eight makes an offer";
  // Indices start at 0, so items 0 and 1 pass. An empty set would pass this loop too, hence the
  // check before it.
  for (int i : items) EXPECT_LT(i, 2);
}

TEST_F(OfferTest, AffordableItemsNeverCarryTheOffer) {
  start(20, 1000000);
  EXPECT_TRUE(offeredItems(120).empty());
}

TEST_F(OfferTest, TripleWinningsShowThreeTimesTheReward) {
  start(5, 0);
  auto* minion = g.scene().findObjectOfType<game::MinionSc>();
  ASSERT_NE(minion, nullptr);
  g.object("TotalWon").getComponent<game::MoneyIncreaser>()->goal = 150;
  // `TT` is set by hand to the new panel because the price text is read back from beneath it; the
  // goal of 150 must be in place before `RV_Price` triples it.
  minion->TT = g.scene().instantiate(*ui->RV_3, &g.object("CanvasMain").transform()).transform();
  minion->RV_Price();
  EXPECT_EQ(minion->TT->find("Value")->gameObject().getComponent<ui::Text>()->text(), "450");
}

TEST_F(OfferTest, GoldenTrampolineOfferEmptiesItsTimerAtTheSplash) {
  start(4, 0);
  auto* minion = g.scene().findObjectOfType<game::MinionSc>();
  minion->CreateTimer(3.2f);
  auto offers = g.scene().findAllWithTag("RV_Button");
  ASSERT_EQ(offers.size(), 1u);
  // A `Ref` tests false once its object is destroyed, where the raw pointer would dangle.
  Ref<GameObject> offer(offers[0]);
  auto* fill = offer->transform().find("Timer")->gameObject().getComponent<ui::Image>();
  g.seconds(1.6f);
  // Out-quad at half time has covered 1 - 0.5 * 0.5 = 0.75, which leaves 0.25 of the fill. The
  // later 1.75 seconds bring the total to 3.35, just past the 3.2 second countdown.
  EXPECT_NEAR(fill->fillAmount(), 0.25f, 0.03f) << "half the time gone on the default out-quad ease";
  g.seconds(1.75f);
  EXPECT_FALSE(offer) << "gone when the countdown ends";
}

TEST_F(OfferTest, NoGoldenTrampolineInTheFirstThreeAttempts) {
  start(3, 0);
  g.scene().findObjectOfType<game::MinionSc>()->CreateTimer(3.2f);
  EXPECT_TRUE(g.scene().findAllWithTag("RV_Button").empty());
}

// A window's advert card that stays up until the test closes it.
struct HeldAdvert : sdk::OverlayPresenter {
  // Holds the SDK's completion callback; calling it with true reports a watched video, with false
  // an abandoned one.
  std::function<void(bool)> close;
  void presentAdvert(sdk::AdvertKind, std::function<void(bool)> done) override { close = std::move(done); }
  void presentConsentSettings(std::function<void()> closed) override { closed(); }
  void presentCohortMenu(std::span<const std::string_view>, std::string_view,
                         std::function<void(std::string_view)>) override {}
  float showBanner() override { return 0; }
  void hideBanner() override {}
  void showConsentBanner() override {}
  void setCrossPromoVisible(bool) override {}
};

// The triple-winnings and golden-trampoline videos pause the game while they
// play and resume it when they close, watched or not; only a watched one pays.
struct VideoTest : OfferTest {
  HeldAdvert card;
  sdk::Sdk& sdk() { return g.world().service<sdk::Sdk>(); }
  void startWithCard() {
    start(5, 100);
    sdk().attachPresenter(&card);
  }
  // `card` is destroyed before the engine in the base fixture, so the SDK must let go of it first.
  void TearDown() override { sdk().attachPresenter(nullptr); }
  // Plays a few frames with the card up, then closes it.
  void watch(bool toTheEnd) {
    g.frames(10);
    EXPECT_EQ(g.world().time().timeScale, 0) << "paused while the video plays";
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(card.close);
    card.close(toTheEnd);
    g.frames(2);
    EXPECT_EQ(g.world().time().timeScale, 1) << "resumed";
  }
};

TEST_F(VideoTest, TripleWinningsPaysThreeTimesOnlyForAWatchedVideo) {
  // Both outcomes run in one test; `startWithCard` puts money back to 100, so the second pass owes
  // nothing to the first.
  for (bool watched : {false, true}) {
    startWithCard();
    auto* won = g.object("TotalWon").getComponent<game::MoneyIncreaser>();
    won->goal = 150;
    ui->ClickRV_3();
    EXPECT_EQ(g.world().time().timeScale, 0);
    watch(watched);
    EXPECT_EQ(won->goal, watched ? 450 : 150);
    EXPECT_EQ(g.store().getInt("money"), watched ? 100 + 450 : 100) << "collected only after a watched video";
  }
}

TEST_F(VideoTest, GoldenTrampolineDropsTheFlyerOntoANewPadOnlyForAWatchedVideo) {
  for (bool watched : {false, true}) {
    startWithCard();
    // A flyer's body root and the camera anchor on it.
    Transform& body = g.scene().createObject("FlyerBody").transform();
    body.setPosition({0, -20, 80});
    Transform& anchor = g.scene().createObject("Anchor", &body).transform();
    // The followed anchor is what ties this made-up body to the game as the current flyer.
    g.scene().findObjectOfType<game::FollowTarget>(true)->target = anchor;
    const auto pads = g.scene().findObjectsOfType<game::TrampolineSc>().size();
    ui->ClickRV_2();
    EXPECT_EQ(g.world().time().timeScale, 0);
    watch(watched);
    g.seconds(0.3f);
    EXPECT_EQ(g.scene().findObjectsOfType<game::TrampolineSc>().size(), pads + (watched ? 1 : 0));
    if (watched) {
      // The body starts at -20, so -33 shows a drop, while the -30 limit below leaves an unwatched
      // pass well clear of it.
      EXPECT_NEAR(body.position().y, -33, 0.5f) << "dropped just above the pad";
    } else {
      EXPECT_GT(body.position().y, -30) << "left where it was";
    }
  }
}

}  // namespace
}  // namespace cf
