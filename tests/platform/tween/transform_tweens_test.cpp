/*
 * Runs tweens on real transforms in a headless world and reads the pose back after a counted
 * number of frames. At 60 frames per second a one-second tween is a quarter done after 15 frames
 * and half done after 30, which is where the expected poses come from. Tests that look at a pose
 * midway set a linear ease, so that the share of time equals the share of the way. Parents are
 * moved or turned where world and local space have to be told apart.
 */
#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "tween_fixture.h"

namespace cf::tween {
namespace {

using test::TweenWorld;

// Compares each axis by itself, so a failure shows which one is off.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Euler angles compared as angles: 359.99 and 0 are the same.
void expectAngles(const Vec3& actual, const Vec3& expected, float eps = 0.01f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(deltaAngle(expected[i], actual[i]), 0, eps) << "axis " << i;
}

TEST(TransformTweens, RotationsTakeTheShortestWay) {
  // The points midway show the direction of the turn, which the end pose cannot. From 350 to 10
  // the short way is 20 degrees, so a quarter is 5 degrees and gives 355; the long way would be at
  // 265 by then.
  struct Case {
    const char* what;
    Vec3 from, to;
    Vec3 atQuarter, atHalf;  // linear ease
  };
  const Case cases[] = {
      {"yaw 350 to 10 goes through 0", {0, 350, 0}, {0, 10, 0}, {0, 355, 0}, {0, 0, 0}},
      {"yaw 10 to 350 goes through 0", {0, 10, 0}, {0, 350, 0}, {0, 5, 0}, {0, 0, 0}},
      {"yaw 0 to 170 stays on the near side", {0, 0, 0}, {0, 170, 0}, {0, 42.5f, 0}, {0, 85, 0}},
      {"pitch 350 to 30 goes through 0", {350, 0, 0}, {30, 0, 0}, {0, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TweenWorld w;
    Transform& t = w.scene().createObject("o").transform();
    // The start pose must be set before the tween is made and stepped, since the turn runs from
    // the pose the object has.
    t.setEulerAngles(c.from);
    rotate(w.tweens, t, c.to, 1).setEase(Ease::Linear);
    w.frames(15);
    expectAngles(t.eulerAngles(), c.atQuarter);
    w.frames(15);
    expectAngles(t.eulerAngles(), c.atHalf);
    w.frames(30);
    expectAngles(t.eulerAngles(), c.to);
  }
}

// Halfway from 350 to 10 the child is at local 0, which under the parent's 90 is world 90. A turn
// in world space would instead run from 80 to 10 and be at 45.
TEST(TransformTweens, LocalRotationTurnsRelativeToTheParent) {
  TweenWorld w;
  Transform& parent = w.scene().createObject("parent").transform();
  Transform& child = w.scene().createObject("child", &parent).transform();
  parent.setEulerAngles({0, 90, 0});
  child.setLocalEulerAngles({0, 350, 0});
  localRotate(w.tweens, child, Vec3{0, 10, 0}, 1).setEase(Ease::Linear);
  w.frames(30);
  expectAngles(child.localEulerAngles(), {0, 0, 0});
  expectAngles(child.eulerAngles(), {0, 90, 0});
}

TEST(TransformTweens, PoseKindsReachTheirEnds) {
  struct Case {
    const char* what;
    std::function<void(Tweens&, Transform&)> make;
    std::function<void(const Transform&)> check;
  };
  // The object starts at local (1, 2, 3) under a parent at (10, 0, 0), scale 1.
  const Case cases[] = {
      {"move (world)", [](Tweens& tw, Transform& t) { move(tw, t, {0, 5, 0}, 1); },
       [](const Transform& t) { expectNear(t.position(), {0, 5, 0}); }},
      {"moveY leaves x and z", [](Tweens& tw, Transform& t) { moveY(tw, t, -35, 1); },
       [](const Transform& t) { expectNear(t.position(), {11, -35, 3}); }},
      {"local move", [](Tweens& tw, Transform& t) { localMove(tw, t, {0, 0, -10}, 1); },
       [](const Transform& t) { expectNear(t.position(), {10, 0, -10}); }},
      {"localMoveZ", [](Tweens& tw, Transform& t) { localMoveZ(tw, t, -10, 1); },
       [](const Transform& t) { expectNear(t.localPosition(), {1, 2, -10}); }},
      {"uniform scale", [](Tweens& tw, Transform& t) { scale(tw, t, 0.25f, 1); },
       [](const Transform& t) { expectNear(t.localScale(), Vec3(0.25f)); }},
      {"vector scale", [](Tweens& tw, Transform& t) { scale(tw, t, Vec3{1, 2, 3}, 1); },
       [](const Transform& t) { expectNear(t.localScale(), {1, 2, 3}); }},
      {"scaleX", [](Tweens& tw, Transform& t) { scaleX(tw, t, 4, 1); },
       [](const Transform& t) { expectNear(t.localScale(), {4, 1, 1}); }},
      {"concurrent single-axis moves both land",
       [](Tweens& tw, Transform& t) {
         // The two tweens overlap but end at different times: z runs from 0.25 s to 0.75 s, x
         // until 1 s. If the x tween wrote back a whole position remembered from its start, z
         // would not stay at 50.
         moveX(tw, t, 0, 1);
         moveZ(tw, t, 50, 0.5f).setDelay(0.25f);
       },
       [](const Transform& t) { expectNear(t.position(), {0, 2, 50}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TweenWorld w;
    Transform& parent = w.scene().createObject("parent").transform();
    parent.setPosition({10, 0, 0});
    Transform& t = w.scene().createObject("o", &parent).transform();
    // Under the parent at x = 10 the world position is (11, 2, 3), which is why moveY is expected
    // to leave x at 11 while localMoveZ leaves local x at 1.
    t.setLocalPosition({1, 2, 3});
    c.make(w.tweens, t);
    // One frame more than the 60 in a second, which leaves room for rounding in the summed frame
    // times before the count of active tweens must be 0.
    w.frames(61);
    c.check(t);
    EXPECT_EQ(w.tweens.activeCount(), 0);
  }
}

TEST(TransformTweens, KillingTheTransformStopsItsPoseTweens) {
  TweenWorld w;
  Transform& t = w.scene().createObject("boat").transform();
  localMoveZ(w.tweens, t, -10, 1.5f).setEase(Ease::Linear);
  rotate(w.tweens, t, Vec3{0, 90, 0}, 1.5f);
  // 45 frames are 0.75 s, half of the 1.5 s, so z has gone from 0 to -5.
  w.frames(45);
  // Killing by transform takes both the move and the turn, hence the count of 2.
  EXPECT_EQ(w.tweens.kill(t), 2);
  const Vec3 at = t.localPosition();
  EXPECT_NEAR(at.z, -5, 1e-3f);
  // Runs past the frame where the tweens would have ended. The position is then compared exactly,
  // as a stopped tween must not write at all.
  w.frames(60);
  EXPECT_EQ(t.localPosition(), at);
}

}  // namespace
}  // namespace cf::tween
