// Two-bone IK: the end lands on reachable goals, the limb keeps its bone
// lengths and its bend side, and points straight at goals out of reach.
#include <gtest/gtest.h>

#include "platform/anim/two_bone_ik.h"

namespace cf::anim {
namespace {

struct Solved {
  Vec3 middle, end;
};

Solved apply(const TwoBoneInput& in, const TwoBoneSolution& s) {
  const Vec3 middle = in.upper + s.upperDelta * (in.middle - in.upper);
  const Vec3 end = middle + s.middleDelta * (s.upperDelta * (in.end - in.middle));
  return {middle, end};
}

// An arm from the shoulder at the origin: 0.3 upper, 0.27 lower, elbow bent back.
TwoBoneInput arm(const Vec3& goal, float weight = 1) {
  TwoBoneInput in;
  in.upper = {0, 0, 0};
  in.middle = {-0.29f, 0, -0.077f};
  in.end = {-0.55f, 0, 0.0f};
  in.goal = goal;
  in.weight = weight;
  return in;
}

TEST(TwoBoneIK, EndLandsOnReachableGoalsWithBoneLengthsKept) {
  const Vec3 goals[] = {{-0.4f, 0.1f, 0.2f}, {0, 0.5f, 0.1f}, {0.2f, -0.3f, 0.1f},
                        {-0.1f, 0, 0.05f}, {-0.56f, 0, 0.01f}, {0.3f, 0.3f, -0.2f}};
  for (const Vec3& goal : goals) {
    const TwoBoneInput in = arm(goal);
    const Solved s = apply(in, solveTwoBone(in));
    EXPECT_LT(glm::distance(s.end, goal), 1e-4f) << goal.x << " " << goal.y << " " << goal.z;
    EXPECT_NEAR(glm::distance(in.upper, s.middle), glm::distance(in.upper, in.middle), 1e-5f);
    EXPECT_NEAR(glm::distance(s.middle, s.end), glm::distance(in.middle, in.end), 1e-5f);
  }
}

TEST(TwoBoneIK, WeightBlendsBetweenPoseAndGoal) {
  const Vec3 goal{0, 0.4f, 0.2f};
  const TwoBoneInput still = arm(goal, 0);
  const Solved s0 = apply(still, solveTwoBone(still));
  EXPECT_LT(glm::distance(s0.end, still.end), 1e-6f);

  const TwoBoneInput half = arm(goal, 0.5f);
  const Solved s1 = apply(half, solveTwoBone(half));
  EXPECT_LT(glm::distance(s1.end, (half.end + goal) * 0.5f), 1e-4f);

  const TwoBoneInput over = arm(goal, 7);  // above 1 acts as 1
  EXPECT_LT(glm::distance(apply(over, solveTwoBone(over)).end, goal), 1e-4f);
}

TEST(TwoBoneIK, GoalOutOfReachStraightensTheLimbTowardIt) {
  const Vec3 goal{0, 99999, 0};
  const TwoBoneInput in = arm(goal);
  const Solved s = apply(in, solveTwoBone(in));
  const float reach = glm::distance(in.upper, in.middle) + glm::distance(in.middle, in.end);
  EXPECT_NEAR(s.end.y, reach, 1e-3f);
  EXPECT_NEAR(s.end.x, 0, 1e-3f);
  EXPECT_NEAR(s.end.z, 0, 1e-3f);
}

TEST(TwoBoneIK, ElbowStaysOnTheSideItWasBentTo) {
  // Bent back (-z): reaching forward and up keeps the elbow behind the line.
  const TwoBoneInput in = arm({-0.2f, 0.3f, 0.25f});
  const Solved s = apply(in, solveTwoBone(in));
  const Vec3 line = glm::normalize(in.goal - in.upper);
  const Vec3 before = in.middle - line * glm::dot(in.middle, line);
  const Vec3 after = s.middle - line * glm::dot(s.middle, line);
  EXPECT_GT(glm::dot(before, after), 0);
}

TEST(TwoBoneIK, StraightLimbBendsTowardTheHint) {
  TwoBoneInput in;
  in.upper = {0, 0, 0};
  in.middle = {0, -0.4f, 0};
  in.end = {0, -0.8f, 0};
  in.goal = {0, -0.5f, 0};
  in.bendHint = {0, 0, 1};  // a knee: forward
  const Solved s = apply(in, solveTwoBone(in));
  EXPECT_LT(glm::distance(s.end, in.goal), 1e-4f);
  EXPECT_GT(s.middle.z, 0.2f);
}

}  // namespace
}  // namespace cf::anim
