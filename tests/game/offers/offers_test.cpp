#include <gtest/gtest.h>

#include <set>

#include "flow/game_manager.h"
#include "game_fixture.h"
#include "minions/minion_sc.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/money_increaser.h"
#include "ui/rv_script.h"
#include "ui/ui_manager.h"

namespace cf {
namespace {

using test::GameFixture;

struct OfferTest : ::testing::Test {
  GameFixture g;
  game::UIManager* ui = nullptr;
  game::GameManager* gm = nullptr;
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
        g.scene().destroy(*o);
      }
      g.frames(1);
    }
    return items;
  }
};

TEST_F(OfferTest, NoFreeUpgradeBeforeFourAttempts) {
  start(3, 0);
  EXPECT_TRUE(offeredItems(120).empty());
}

TEST_F(OfferTest, SixAttemptsOfferOnlyTheFirstTwoItemsThePlayerCannotAfford) {
  start(6, 0);
  const auto items = offeredItems(200);
  EXPECT_FALSE(items.empty()) << "one draw in eight makes an offer";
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
  Ref<GameObject> offer(offers[0]);
  auto* fill = offer->transform().find("Timer")->gameObject().getComponent<ui::Image>();
  g.seconds(1.6f);
  EXPECT_NEAR(fill->fillAmount(), 0.25f, 0.03f) << "half the time gone on the default out-quad ease";
  g.seconds(1.75f);
  EXPECT_FALSE(offer) << "gone when the countdown ends";
}

TEST_F(OfferTest, NoGoldenTrampolineInTheFirstThreeAttempts) {
  start(3, 0);
  g.scene().findObjectOfType<game::MinionSc>()->CreateTimer(3.2f);
  EXPECT_TRUE(g.scene().findAllWithTag("RV_Button").empty());
}

}  // namespace
}  // namespace cf
