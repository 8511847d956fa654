/*
 * Checks the crowd's rules as plain functions of numbers: who takes hold of whom, what the gauge
 * shows and how hard it throws, and how flips, swipes and the trampoline offer behave in flight.
 * The catch tests fill a CatchInput and ask wantsToTakeHold; the gauge test passes the red of
 * gaugeColor on to the needle and the force. Many cases come in pairs on either side of a limit,
 * so that a strict comparison cannot turn into a loose one unnoticed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "minions/minion_rules.h"

namespace cf::game::crowd {
namespace {

TEST(CatchRule, HeroHandOnlyFromCloserThanOneAndOnlyWhileHeCarriesNobody) {
  struct Case {
    float distance;
    bool heroCarries;
    bool takes;
  };
  for (const Case c : {Case{0.999f, false, true}, Case{1.0f, false, false}, Case{0.5f, true, false}}) {
    CatchInput in;
    in.distance = c.distance;
    in.heroHand = true;
    in.heroCarries = c.heroCarries;
    in.handY = 10;  // height never matters for the hero's hand
    EXPECT_EQ(wantsToTakeHold(in), c.takes) << c.distance << " " << c.heroCarries;
  }
}

// Both limits are strict: 2.75 is already too far, and a hand 0.05 above the head is not yet high
// enough. A busy owner is refused even when distance and height would do.
TEST(CatchRule, MinionGrabPointFromCloserThan275AndClearlyAboveTheHead) {
  struct Case {
    float distance, handAboveHead;
    bool ownerBusy, takes;
  };
  const Case cases[] = {
      {2.749f, 1, false, true},  {2.75f, 1, false, false},    {1, 0.05f, false, false},
      {1, 0.051f, false, true},  {1, 1, true, false},         {1, -0.5f, false, false},
  };
  for (const Case& c : cases) {
    CatchInput in;
    in.distance = c.distance;
    in.ownerBusy = c.ownerBusy;
    in.headY = -35.69f;
    in.handY = in.headY + c.handAboveHead;
    EXPECT_EQ(wantsToTakeHold(in), c.takes) << c.distance << " " << c.handAboveHead << " " << c.ownerBusy;
  }
}

// On a tie index 1 wins; the first hand must be strictly nearer, as 0.99 is against 1.
TEST(CatchRule, EqualDistancesChooseTheSecondHand) {
  EXPECT_EQ(closestHandIndex({0, 0, 0}, {1, 0, 0}, {-1, 0, 0}), 1);
  EXPECT_EQ(closestHandIndex({0, 0, 0}, {0.99f, 0, 0}, {-1, 0, 0}), 0);
  EXPECT_EQ(closestHandIndex({0, 0, 0}, {2, 0, 0}, {0, 1.5f, 0}), 1);
}

TEST(Gauge, ColourNeedleAndThrowFollowTheForwardSpeed) {
  struct Case {
    float v;
    Color colour;
    float needle, force;
  };
  // launchfactor 2: force 35 x (grade x 2 + 1).
  const Case cases[] = {
      {1, {0.5f, 1, 0.5f, 1}, 0, 35 * (0.5f * 2 + 1)},
      {-3, {1, 0, 0, 1}, 145, 35},
      {0, {1, 1, 1, 1}, 145, 35},
      {2, {0, 1, 0, 1}, -145, 35 * 3},
      {5, {0, 1, 0, 1}, -145, 35 * 3},
  };
  for (const Case& c : cases) {
    // Needle and force are both taken from the red part. Red 0.5 at speed 1 puts the needle at 0
    // and throws with 35 * (0.5 * 2 + 1) = 70. White at speed 0 has full red, so it throws as
    // weakly as -3 does.
    const Color g = gaugeColor(c.v);
    EXPECT_FLOAT_EQ(g.r, c.colour.r) << c.v;
    EXPECT_FLOAT_EQ(g.g, c.colour.g) << c.v;
    EXPECT_FLOAT_EQ(g.b, c.colour.b) << c.v;
    EXPECT_FLOAT_EQ(g.a, 1) << c.v;
    EXPECT_NEAR(needleRoll(g.r), c.needle, 1e-4) << c.v;
    EXPECT_FLOAT_EQ(launchForce(g.r, 2), c.force) << c.v;
  }
}

// A fall from 10 covers 48.37, which puts the water at -38.37.
TEST(Flight, TimeToSplashIsTheFreeFallToTheWater) {
  EXPECT_NEAR(timeToSplash(10, -9.81f), std::sqrt(2 * 48.37f / 9.81f), 1e-5);
  EXPECT_NEAR(timeToSplash(10, -9.81f), 3.14f, 0.005f);
  EXPECT_FLOAT_EQ(timeToSplash(kWaterLevel, -9.81f), 0);
}

// The offer lasts five seconds at most and ends with the splash: for 8 s it waits 3 and then runs
// 5. Shorter flights start it at once.
TEST(Flight, TrampolineOfferEmptiesAtTheSplash) {
  struct Case {
    float splash, delay, seconds;
  } cases[] = {{3.2f, 0, 3.2f}, {5, 0, 5}, {8, 3, 5}};
  for (const Case& c : cases) {
    const TrampolineOfferTiming t = trampolineOfferTiming(c.splash);
    EXPECT_FLOAT_EQ(t.delay, c.delay) << c.splash;
    EXPECT_FLOAT_EQ(t.seconds, c.seconds) << c.splash;
  }
}

// The values fit 0.75 for each upgrade level plus 0.25 for each flip up to five: 3 * 0.75 + 5 *
// 0.25 = 3.5, and nine flips add nothing more.
TEST(Flight, SpinPerStepGrowsWithTheFirstFiveFlipsAndTheUpgrade) {
  EXPECT_FLOAT_EQ(flipSpinPerStep(0, 1), 0.75f);
  EXPECT_FLOAT_EQ(flipSpinPerStep(3, 1), 1.5f);
  EXPECT_FLOAT_EQ(flipSpinPerStep(5, 3), 3.5f);
  EXPECT_FLOAT_EQ(flipSpinPerStep(9, 3), 3.5f);
  EXPECT_FLOAT_EQ(boostForce(1), 37.5f);
  EXPECT_FLOAT_EQ(boostForce(3), 52.5f);
}

TEST(Flight, IndicatorsLightTwoThenTheThirdFlipBoosts) {
  // Flips 1 to 6 (realflips before each 0 to 5).
  const int expected[] = {0, 1, -1, 0, 1, -1};
  // The pattern repeats every three flips, with -1, no indicator, for the one that boosts.
  for (int before = 0; before < 6; ++before) EXPECT_EQ(flipIndicator(before), expected[before]) << before;
}

TEST(Flight, SwipeOutsideTheDeadBandMovesAQuarterOfTheReachPerTenth) {
  EXPECT_FALSE(swipeMoves(0.04f));
  EXPECT_FALSE(swipeMoves(-0.05f));
  EXPECT_TRUE(swipeMoves(0.06f));
  EXPECT_TRUE(swipeMoves(-0.06f));
  EXPECT_NEAR(swipeX(2, 0.06f), 3.5f, 1e-5);
  // 2 - 25 = -23 lies outside the corridor, so swipeX does not clamp; clampToCorridor is a
  // separate step.
  EXPECT_NEAR(swipeX(2, -1), -23, 1e-5);
}

TEST(Flight, FollowersStayInsideTheCorridor) {
  EXPECT_FLOAT_EQ(clampToCorridor(13), 12);
  EXPECT_FLOAT_EQ(clampToCorridor(-13), -12);
  EXPECT_FLOAT_EQ(clampToCorridor(11.5f), 11.5f);
}

}  // namespace
}  // namespace cf::game::crowd
