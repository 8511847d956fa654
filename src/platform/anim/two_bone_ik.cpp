#include "platform/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

namespace cf::anim {
namespace {

constexpr float kTiny = 1e-6f;

// Unit vector perpendicular to unit `axis`, taken from `v` where it can be.
Vec3 perpendicular(const Vec3& v, const Vec3& axis) {
  const Vec3 p = v - axis * glm::dot(v, axis);
  const float len = glm::length(p);
  if (len > 1e-4f * std::max(glm::length(v), 1e-3f)) return p / len;
  return Vec3(0);
}

Vec3 anyPerpendicular(const Vec3& axis) {
  const Vec3 other = std::abs(axis.y) < 0.9f ? kUp : kRight;
  return glm::normalize(glm::cross(axis, other));
}

}  // namespace

Quat rotationBetween(const Vec3& from, const Vec3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < kTiny || lt < kTiny) return Quat(1, 0, 0, 0);
  return glm::rotation(from / lf, to / lt);
}

// 1. Blend the goal toward the present end by the weight.
// 2. Keep the distance from the upper joint to the goal inside the reach.
// 3. Place the middle joint by the law of cosines in the bend plane (the
//    plane of the present pose, or of the hint when the limb is straight).
// 4. Turn the upper bone onto the new middle, then the middle bone onto the goal.
TwoBoneSolution solveTwoBone(const TwoBoneInput& in) {
  TwoBoneSolution out;
  const float w = std::clamp(in.weight, 0.0f, 1.0f);
  if (w <= 0) return out;
  const float a = glm::distance(in.upper, in.middle);
  const float b = glm::distance(in.middle, in.end);
  if (a < kTiny || b < kTiny) return out;

  const Vec3 goal = in.end + (in.goal - in.end) * w;
  const Vec3 toGoal = goal - in.upper;
  const float dist = glm::length(toGoal);
  if (dist < kTiny) return out;
  const Vec3 dir = toGoal / dist;
  const float reach = std::clamp(dist, std::abs(a - b) + 1e-5f, (a + b) * (1 - 1e-6f));

  Vec3 bend = perpendicular(in.middle - in.upper, dir);
  if (bend == Vec3(0)) bend = perpendicular(in.bendHint, dir);
  if (bend == Vec3(0)) bend = anyPerpendicular(dir);

  const float cosA = std::clamp((a * a + reach * reach - b * b) / (2 * a * reach), -1.0f, 1.0f);
  const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  const Vec3 middle = in.upper + (dir * cosA + bend * sinA) * a;

  out.upperDelta = rotationBetween(in.middle - in.upper, middle - in.upper);
  const Vec3 end = in.upper + out.upperDelta * (in.end - in.upper);
  out.middleDelta = rotationBetween(end - middle, in.upper + dir * reach - middle);
  return out;
}

}  // namespace cf::anim
