/*
 * Checks the landing arithmetic with plain values and no scene: the water grade, the reward, the
 * badge, a flyer's payout and the corridor. The cases sit on halves, band edges and the int limit,
 * where a changed rounding or comparison shows first.
 */
#include <gtest/gtest.h>

#include "world/landing_value.h"

namespace cf {
namespace {

using namespace game::landing;

// The grade is ten times |up.y|, with halves going to the even number: 0.25 gives 2.5 and so 2,
// 0.75 gives 7.5 and so 8. Head down counts as much as upright.
TEST(WaterGrade, ReadsHowUprightTheBodyLanded) {
  struct Case {
    Vec3 up;
    int grade;
  } cases[] = {{{0, 1, 0}, 10}, {{0, -1, 0}, 10}, {{1, 0, 0}, 0}, {{0.968f, 0.25f, 0}, 2}, {{0.661f, 0.75f, 0}, 8},
               {{0, 0.35f, 0.937f}, 4}};
  for (const Case& c : cases) EXPECT_EQ(waterGrade(c.up), c.grade) << "up.y " << c.up.y;
}

TEST(LandingReward, GrowsWithTheGradeOverTheDistance) {
  EXPECT_EQ(landingPlus(10, 300), 478);
  EXPECT_EQ(landingReward(10, 300, 0, 0, 1), 778);
  EXPECT_EQ(landingPlus(1, 100), 10);
  // (250 + 5) * 2 = 510.
  EXPECT_EQ(landingReward(0, 250, 5, 0, 2), 510) << "grade 0 pays the distance and the bonus only";
  EXPECT_EQ(landingReward(7, 0, 3, 0, 3), 9) << "no distance: the bonus times the multiplier";
}

// The first sum is far beyond an int and must stop at the largest one.
TEST(LandingReward, AFlightBeyondTheIntRangeDoesNotWrapToADebt) {
  EXPECT_EQ(landingReward(10, 2147483647, 1000, 1000, 18), 2147483647);
  EXPECT_GT(landingReward(11, 2000000000, 5, 5, 1), 0);
}

TEST(LandingBadge, ColourBandsByLandingValue) {
  const Color top(155 / 255.0f, 155 / 255.0f, 1, 1), gold(212 / 255.0f, 175 / 255.0f, 55 / 255.0f, 1),
      silver(192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1), bronze(80 / 255.0f, 50 / 255.0f, 20 / 255.0f, 1);
  struct Case {
    int L;
    Color c;
    bool glow;
  } cases[] = {{0, bronze, false}, {4, bronze, false}, {5, silver, false}, {7, silver, false}, {8, gold, false},
               {9, gold, false},   {10, top, true},    {11, top, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(badgeColor(c.L), c.c) << "L " << c.L;
    EXPECT_EQ(badgeGlows(c.L), c.glow) << "L " << c.L;
  }
}

// 185 units beyond 15, at 1.5 ft each, make 277.5.
TEST(FlyerPayout, PaysTheFlyersOwnDistanceInFeet) {
  EXPECT_EQ(flyerPayout(200), 278) << "277.5 goes to the even neighbour";
  EXPECT_EQ(flyerPayout(15), 0);
}

TEST(LandingCorridor, EdgesBelongToIt) {
  EXPECT_TRUE(inLandingCorridor({12, 0, 15}));
  EXPECT_TRUE(inLandingCorridor({-12, 0, 300}));
  EXPECT_FALSE(inLandingCorridor({0, 0, 14.9f}));
  EXPECT_FALSE(inLandingCorridor({12.1f, 0, 40}));
}

}  // namespace
}  // namespace cf
