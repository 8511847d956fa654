#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "flow/rules.h"
#include "game_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace cf {
namespace {

using test::GameFixture;

struct StoreTest : ::testing::Test {
  std::unique_ptr<GameFixture> g;
  game::GameManager* gm = nullptr;
  void start(const std::string& cohort = "") {
    g = std::make_unique<GameFixture>(test::GameOptions{.cohort = cohort});
    g->store().setInt("didtut", 1);
    g->store().setInt("attempts", 12);
  }
  void load() {
    g->loadGame();
    g->frames(40);
    gm = g->scene().findObjectOfType<game::GameManager>();
  }
  Transform& item(int i) { return *gm->storePanel->child(i); }
  std::string priceText(int i) {
    return item(i).find("Button/Text")->gameObject().getComponent<ui::Text>()->text();
  }
  bool buyable(int i) { return item(i).find("Button")->gameObject().getComponent<ui::Button>()->interactable(); }
  bool badge(int i) { return item(i).find("noti")->gameObject().activeSelf(); }
};

TEST_F(StoreTest, FreshInstallShowsLevelOnePrices) {
  start();
  load();
  for (int i = 0; i < 6; ++i) {
    const int expected = game::rules::storePrice(gm->StoreV1[i], i == 4 ? 250.0f : gm->StoreV2[i], 1);
    EXPECT_EQ(gm->itemPrice(i), expected) << i;
    EXPECT_EQ(priceText(i), std::to_string(expected)) << i;
    EXPECT_EQ(expected % 100, 0);
  }
}

TEST_F(StoreTest, ExactlyTheBalanceIsAffordableAndAPurchasePaysIt) {
  start();
  load();
  const int price = gm->itemPrice(2);
  g->store().setInt("money", price);
  gm->SetupStore();
  g->frames(2);
  EXPECT_TRUE(buyable(2));
  EXPECT_TRUE(badge(2));
  gm->ClickStore(2);
  EXPECT_EQ(g->store().getInt("flipfactor"), 2);
  EXPECT_EQ(g->store().getInt("money"), 0);
  EXPECT_FALSE(buyable(2));
  gm->ClickStore(2);
  EXPECT_EQ(g->store().getInt("flipfactor"), 2) << "presses during the debounce are ignored";
}

TEST_F(StoreTest, TopLevelsLeaveAnEmptyDisabledButton) {
  start();
  g->store().setInt("connectedmax", 5);
  g->store().setInt("bonuscoins", 18);
  g->store().setInt("flipfactor", 17);
  g->store().setInt("money", 99999999);
  load();
  EXPECT_EQ(priceText(4), "");
  EXPECT_FALSE(buyable(4));
  EXPECT_EQ(priceText(5), "");
  EXPECT_FALSE(buyable(5));
  EXPECT_NE(priceText(2), "");
  EXPECT_TRUE(buyable(2));
  const int before = g->store().getInt("money");
  gm->ClickStore(4);
  EXPECT_EQ(g->store().getInt("connectedmax"), 5) << "an empty price buys nothing";
  EXPECT_EQ(g->store().getInt("money"), before);
}

TEST_F(StoreTest, EnhancedHeightRaisesPowerAndHands) {
  start("Enhanced");
  g->store().setInt("height", 10);
  g->store().setInt("flipfactor", 3);
  load();
  EXPECT_FLOAT_EQ(gm->launchfactor, 5);
  EXPECT_EQ(gm->connectedMax, 3);
  EXPECT_FLOAT_EQ(gm->boostfactor, gm->flipfactor);
}

TEST_F(StoreTest, BuyingHeightRebuildsTheHeroHigher) {
  start();
  g->store().setInt("money", 100000);
  load();
  Ref<GameObject> oldRig(gm->newpar);
  gm->ClickStore(0);
  g->seconds(1.5f);
  EXPECT_EQ(g->store().getInt("height"), 2);
  EXPECT_FALSE(oldRig);
  EXPECT_NEAR(gm->newpar->transform().position().y, game::rules::heroRigY(2, 0), 1e-4);
}

}  // namespace
}  // namespace cf
