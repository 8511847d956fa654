#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace cf {

Quat quatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

float deltaAngle(float a, float b) {
  float d = wrapDegrees(b - a);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Vec3 eulerFromQuat(const Quat& qIn) {
  // Inverse of q = qy * qx * qz, read off the rotation matrix.
  const Quat q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; for R = Ry Rx Rz the element (row 1, col 2) is -sin(pitch).
  const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn into yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
          wrapDegrees(glm::degrees(roll))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len < 1e-9f) return target;
  return current + d / len * maxDistance;
}

Mat4 poseMatrix(const Vec3& p, const Quat& q, const Vec3& s) {
  // For a scale without a sign bit, every term the two products add to an
  // entry is a zero, and the last one added is +0. Adding zeros changes
  // nothing but a -0 into +0, which "+ 0.0f" does too. A mirrored or
  // non-finite pose takes the products.
  const bool plain = !std::signbit(s.x) && !std::signbit(s.y) && !std::signbit(s.z) &&
                     std::isfinite(p.x + p.y + p.z + s.x + s.y + s.z + q.w + q.x + q.y + q.z);
  if (!plain) return glm::translate(Mat4(1), p) * glm::mat4_cast(q) * glm::scale(Mat4(1), s);
  const glm::mat3 r = glm::mat3_cast(q);
  Mat4 m(1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = r[i][j] * s[i] + 0.0f;
  m[3] = Vec4(p.x + 0.0f, p.y + 0.0f, p.z + 0.0f, 1.0f);
  return m;
}

}  // namespace cf
