/*
 * Pins the game's pure rule functions with tables of inputs and expected results, without a scene
 * or engine. The rows sit mostly at limits, caps and rounding points, where a small change to a
 * formula would show first.
 */
#include <gtest/gtest.h>

#include "flow/rules.h"

namespace cf::game::rules {
namespace {

TEST(LevelGoal, FiveHundredFeetPerLevelUpToFourThenTwoThousand) {
  const std::pair<int, int> cases[] = {{1, 500}, {2, 1000}, {3, 1500}, {4, 2000}, {5, 2000}, {12, 2000}};
  for (auto [level, goal] : cases) EXPECT_EQ(levelGoalFeet(level), goal) << level;
}

TEST(StoreItems, OnePerTwoAttemptsWithAdvertsAllWithout) {
  // Attempts are halved in integers and capped at six: 11 gives 5, 12 gives 6 and 40 still gives
  // 6. Without adverts the count is six even at zero attempts.
  const std::tuple<int, bool, int> cases[] = {{0, true, 0},  {1, true, 0},  {2, true, 1}, {3, true, 1},
                                              {11, true, 5}, {12, true, 6}, {40, true, 6}, {0, false, 6}};
  for (auto [attempts, ads, shown] : cases) EXPECT_EQ(visibleStoreItems(attempts, ads), shown) << attempts;
}

TEST(StorePrice, HundredsOfTheGeometricPriceCappedBelowTheIntRange) {
  EXPECT_EQ(storePrice(1.55f, 100, 1), 200);
  EXPECT_EQ(storePrice(2.2f, 250, 1), 600);
  EXPECT_EQ(storePrice(2.2f, 250, 40), 2'100'000'000) << "capped, so it prints with an exponent and cannot be bought";
  // The power overflows any int here, so the cap has to apply before the conversion.
  EXPECT_EQ(storePrice(1.55f, 100, 2147483647), 2'100'000'000);
}

TEST(Aim, SwayAndTiltAtTheFourQuarters) {
  struct Case {
    float yaw, pitch, sway;
  };
  // Pitch follows 10 * (1 - cos yaw), so 45 degrees gives 2.9289. Sway is linear between quarters:
  // 45 gives -11.25, where a sine would give about -15.9.
  const Case cases[] = {{0, 0, 0}, {90, 10, -22.5f}, {180, 20, 0}, {270, 10, 22.5f}, {45, 2.9289f, -11.25f}};
  for (auto c : cases) {
    const Vec3 e = aimFromReticleYaw(c.yaw);
    EXPECT_NEAR(e.x, c.pitch, 1e-3) << c.yaw;
    EXPECT_NEAR(e.y, c.sway, 1e-4) << c.yaw;
  }
}

TEST(StorePrice, GrowsByTheItemsFactorAndRoundsToHundreds) {
  struct Case {
    float v1, v2;
    int level, price;
  };
  // The price is v1 to the power of level, times v2, rounded to the nearest hundred: 1.55 cubed *
  // 100 is about 372, so 400. Levels 1 and 2 both cost 200, from 155 and 240.
  const Case cases[] = {{1.55f, 100, 1, 200}, {1.55f, 100, 2, 200},  {1.55f, 100, 3, 400},  {1.55f, 100, 5, 900},
                        {2.2f, 250, 1, 600},  {2.2f, 250, 2, 1200},  {2.2f, 250, 3, 2700},  {1.5f, 120, 1, 200},
                        {1.5f, 120, 2, 300},  {1.5f, 120, 3, 400},   {1.5f, 120, 5, 900}};
  for (auto c : cases) EXPECT_EQ(storePrice(c.v1, c.v2, c.level), c.price) << c.v1 << " " << c.v2 << " " << c.level;
}

TEST(ReleaseTap, TopFifthOfTheScreenIsADeadBand) {
  // 960 / 5 leaves 768 as the limit, and the limit itself belongs to the dead band.
  EXPECT_FALSE(releasePressInPlay(768, 960));
  EXPECT_TRUE(releasePressInPlay(767.9f, 960));
  EXPECT_FALSE(releasePressInPlay(800, 961)) << "961 / 5 is 192 in integers: the band starts at 769";
  EXPECT_TRUE(releasePressInPlay(768.5f, 961));
}

TEST(LaunchRating, BoundariesOfTheGrade) {
  // Less red is better, and a value exactly on a limit takes the better grade.
  const std::pair<float, LaunchRating> cases[] = {{1.0f, LaunchRating::Bad},    {0.76f, LaunchRating::Bad},
                                                  {0.75f, LaunchRating::Good},  {0.5f, LaunchRating::Great},
                                                  {0.25f, LaunchRating::Perfect}, {0.0f, LaunchRating::Perfect}};
  for (auto [red, rating] : cases) EXPECT_EQ(launchRating(red), rating) << red;
}

TEST(HeroHeight, RigHeightAndRopeByLevel) {
  EXPECT_EQ(heroRigY(1, 0), -20.0f);
  EXPECT_EQ(heroRigY(18, 0), 22.5f);
  // Each level raises the rig by 2.5 and the second argument lowers it: -20 + 2.5 - 1.5 = -19.
  EXPECT_EQ(heroRigY(2, 1.5f), -19.0f);
  const std::pair<int, int> ropes[] = {{1, 1}, {5, 5}, {18, 18}, {19, 18}, {40, 18}};
  for (auto [h, rope] : ropes) EXPECT_EQ(ropeNumber(h), rope);
}

}  // namespace
}  // namespace cf::game::rules
