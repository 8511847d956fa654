/*
 * Checks the in-game upgrade store: the prices on its buttons, what a purchase takes and gives,
 * and how saved levels become the manager's factors. start() creates the game and load() brings up
 * the scene, so a test puts its saved values in between, where set-up will read them. Items are
 * addressed by one index shared by the panel's children, itemPrice() and ClickStore(). In these
 * tests 0 is height, 2 flipfactor, 4 connectedmax and 5 bonuscoins. Money changed after loading
 * reaches the buttons through SetupStore().
 */
#include <gtest/gtest.h>

#include <limits>

#include "flow/game_manager.h"
#include "kit/progress_keys.h"
#include "flow/rules.h"
#include "game_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace cf {
namespace {

using test::GameFixture;

struct StoreTest : ::testing::Test {
  std::unique_ptr<GameFixture> g;
  // Null until load() has run, so item(), priceText(), buyable() and badge() can only be used
  // after it.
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
  // One entry per item index. Only item 4, connectedmax, starts at a different price.
  const int prices[] = {200, 200, 200, 200, 600, 200};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(gm->itemPrice(i), prices[i]) << i;
    EXPECT_EQ(priceText(i), std::to_string(prices[i])) << i;
  }
}

TEST_F(StoreTest, ExactlyTheBalanceIsAffordableAndAPurchasePaysIt) {
  start();
  load();
  const int price = gm->itemPrice(2);
  // Exactly the price, with nothing to spare, so a comparison that demanded more than the price
  // would fail here.
  g->store().setInt("money", price);
  // The balance was written straight to the store, so the buttons have to be set up again before
  // they are looked at.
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
  // One below the top level of 18, so this item must still show a price, in contrast to the two
  // maxed ones.
  g->store().setInt("flipfactor", 17);
  // Plenty of money, so a disabled button can only come from the level and not from the balance.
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
  // Only height and flipfactor were raised in the store. The launch power of 5 and the 3 hands
  // therefore come from height level 10 in this cohort, and boostfactor follows flipfactor.
  EXPECT_FLOAT_EQ(gm->launchfactor, 5);
  EXPECT_EQ(gm->connectedMax, 3);
  EXPECT_FLOAT_EQ(gm->boostfactor, gm->flipfactor);
}

TEST_F(StoreTest, BuyingHeightRebuildsTheHeroHigher) {
  start();
  g->store().setInt("money", 100000);
  load();
  // Held through Ref so that the old rig can be asked about after the purchase has destroyed it.
  Ref<GameObject> oldRig(gm->newpar);
  gm->ClickStore(0);
  // The rig is rebuilt over some time after the click, so its height is read only after the wait.
  g->seconds(1.5f);
  EXPECT_EQ(g->store().getInt("height"), 2);
  EXPECT_FALSE(oldRig);
  EXPECT_NEAR(gm->newpar->transform().position().y, game::rules::heroRigY(2, 0), 1e-4);
}

// A hand-edited store cannot push the factors, prices, goal or castle out of
// the game's range (once: negative rewards, free items, a minion thrown to
// z = -4e7, overflowing prices).
TEST_F(StoreTest, HandEditedValuesLoadAsUsableFactorsPricesAndGoal) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  const std::pair<const char*, int> cases[] = {
      {"bonuscoins", -1},  {"launchfactor", kMin}, {"boostfactor", kMin}, {"flipfactor", 40},
      {"height", kMax},    {"connectedmax", 0},    {"level", 0},          {"level", kMax},
      {"castleposz", kMax}, {"money", -500},
  };
  for (auto [name, value] : cases) {
    SCOPED_TRACE(std::string(name) + " = " + std::to_string(value));
    // A new game for each pair, so one bad value cannot hide or cause the failure of another.
    start();
    g->store().setInt(name, value);
    load();
    EXPECT_GE(gm->bonuscoins, 1);
    EXPECT_LE(gm->bonuscoins, 18);
    EXPECT_GE(gm->launchfactor, 0.5f);
    // The bounds 0.5 and 9 are half of the lowest and highest levels, 1 and 18.
    EXPECT_LE(gm->launchfactor, 9.0f);
    EXPECT_GE(gm->boostfactor, 1.0f);
    EXPECT_LE(gm->boostfactor, 18.0f);
    EXPECT_GE(gm->connectedMax, 1);
    EXPECT_LE(gm->connectedMax, 5);
    // Prices stay positive even for an item at its top level, where the button itself shows no
    // price.
    for (int i = 0; i < 6; ++i) EXPECT_GT(gm->itemPrice(i), 0) << "item " << i;
    EXPECT_GE(gm->mainSlider->maxValue(), 500.0f) << "the level goal";
    const float castleZ = g->object("Castle").transform().position().z;
    EXPECT_LT(castleZ, 1e5f);
    // Read through the key, which clamps: the stored -500 counts as 0.
    EXPECT_GE(game::key::money.read(g->store()), 0);
  }
}

}  // namespace
}  // namespace cf
