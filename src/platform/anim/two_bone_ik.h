// Two-bone inverse kinematics (shoulder-elbow-hand, hip-knee-foot), solved
// analytically: the end lands on the goal when it is within reach, and the
// limb points straight at it when it is not.
#pragma once

#include "platform/core/math.h"

namespace cf::anim {

struct TwoBoneInput {
  Vec3 upper{0};   // world position of the upper joint (shoulder, hip)
  Vec3 middle{0};  // middle joint (elbow, knee)
  Vec3 end{0};     // end joint (wrist, ankle)
  Vec3 goal{0};    // where the end should go
  // Direction the middle joint bends toward when the limb is too straight to
  // tell (world, need not be unit; zero picks any).
  Vec3 bendHint{0};
  float weight = 1;  // 0 keeps the pose, 1 reaches the goal; clamped to [0, 1]
};

// World rotations to put in front of the bones' present world rotations:
// upper' = upperDelta * upper, middle' = middleDelta * upperDelta * middle.
struct TwoBoneSolution {
  Quat upperDelta{1, 0, 0, 0};
  Quat middleDelta{1, 0, 0, 0};
};

TwoBoneSolution solveTwoBone(const TwoBoneInput& in);

// Shortest rotation turning direction `from` into direction `to` (any length > 0).
Quat rotationBetween(const Vec3& from, const Vec3& to);

}  // namespace cf::anim
