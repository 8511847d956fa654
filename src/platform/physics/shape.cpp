/*
 * Repairs a copy of a shape's values field by field, whatever its kind, and hands back the copy.
 * Several fields may be repaired, but only the first message is kept; a null error means no
 * message was set.
 */
#include "platform/physics/shape.h"

#include <algorithm>
#include <cmath>

namespace cf::physics {

namespace {

constexpr float kMinSize = 1e-3f;

bool bad(float v) { return !(v >= kMinSize) || !std::isfinite(v); }

}  // namespace

ShapeDef sanitized(const ShapeDef& in, const char** error) {
  ShapeDef s = in;
  const char* err = nullptr;
  auto fix = [&](float& v, const char* what) {
    if (!bad(v)) return;
    if (!err) err = what;
    // A size of -2 becomes 2, while 0, NaN and infinity become 0.001.
    v = std::isfinite(v) ? std::max(std::abs(v), kMinSize) : kMinSize;
  };
  fix(s.halfExtents.x, "box half extent must be > 0");
  fix(s.halfExtents.y, "box half extent must be > 0");
  fix(s.halfExtents.z, "box half extent must be > 0");
  fix(s.radius, "radius must be > 0");
  // Runs after the radius is repaired, since it relies on it: radius 0.5 with height 0.6 gives
  // height 1. No error is set.
  if (!(s.height >= 2 * s.radius)) s.height = 2 * s.radius;  // a capsule shorter than a sphere
  if (s.axis < 0 || s.axis > 2) {
    if (!err) err = "capsule axis must be 0, 1 or 2";
    s.axis = 1;
  }
  const float qlen = glm::length(s.rotation);
  if (!(qlen > 1e-6f) || !std::isfinite(qlen)) {
    if (!err) err = "shape rotation is not a rotation";
    s.rotation = glm::quat(1, 0, 0, 0);
  } else {
    s.rotation /= qlen;
  }
  if (!std::isfinite(s.center.x) || !std::isfinite(s.center.y) || !std::isfinite(s.center.z)) {
    if (!err) err = "shape centre is not finite";
    s.center = glm::vec3(0);
  }
  if (error) *error = err;
  return s;
}

}  // namespace cf::physics
