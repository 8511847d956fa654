/*
 * Samples the easing curves as plain functions of progress, with no tween or world involved. One
 * test sweeps the whole list for properties the curves share: exact ends, clamping and no jumps.
 * The others compare chosen points with values worked out by hand and measure how far the back
 * curves leave the 0 to 1 range.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cf::tween {
namespace {

// The sweep below covers just the curves listed here, so a new curve needs an entry to be tested.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,      Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,      Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,   Ease::InOutCirc,  Ease::InBack,       Ease::OutBack,    Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce};

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutJumps) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(name(e)));
    // The ends are compared exactly. A bare 2^(10(t-1)) would give about 0.001 at 0 and fail.
    EXPECT_EQ(evaluate(e, 0), 0);
    EXPECT_EQ(evaluate(e, 1), 1);
    EXPECT_EQ(evaluate(e, -0.5f), 0) << "progress is clamped";
    EXPECT_EQ(evaluate(e, 2), 1);
    // A wrong piece of a piecewise curve (bounce segments, in-out halves) shows as a jump.
    float previous = evaluate(e, 0);
    for (int i = 1; i <= 1000; ++i) {
      const float v = evaluate(e, i / 1000.0f);
      ASSERT_LT(std::abs(v - previous), 0.05f) << "at t = " << i / 1000.0f;
      previous = v;
    }
  }
}

TEST(Ease, CurvesMatchTheirFormulas) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The bounce values follow from 7.5625t²: at t = 1/2.75 it gives exactly 1, the first touch. At
  // 0.5 the second arc gives 7.5625 * (0.5 - 1.5/2.75)² + 0.75 = 0.765625, and InBounce is its
  // mirror, 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f) << name(c.ease) << " at " << c.t;
}

TEST(Ease, BackCurvesOvershootByAboutATenth) {
  float highest = 0, lowest = 0;
  for (int i = 0; i <= 1000; ++i) {
    highest = std::max(highest, evaluate(Ease::OutBack, i / 1000.0f));
    lowest = std::min(lowest, evaluate(Ease::InBack, i / 1000.0f));
  }
  // A thousand steps pass close enough to the smooth peak that the sampling error stays far inside
  // the tolerance.
  EXPECT_NEAR(highest, 1.1f, 0.002f);
  EXPECT_NEAR(lowest, -0.1f, 0.002f);
}

}  // namespace
}  // namespace cf::tween
