/*
 * Mixes two poses bone by bone and builds the rotations that poses are written and mirrored with.
 */
#include "platform/anim/pose.h"

#include <algorithm>

namespace cf::anim {
namespace {

Quat nlerp(const Quat& a, Quat b, float w) {
  // q and -q are the same rotation, so flipping b on a negative dot takes the shorter arc and
  // keeps the sum away from zero length.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1 - w) + b * w);
}

}  // namespace

Pose blend(const Pose& a, const Pose& b, float w) {
  w = std::clamp(w, 0.0f, 1.0f);
  if (w <= 0) return a;
  if (w >= 1) return b;
  Pose out;
  // nlerp is close enough to slerp for blends and much cheaper per bone.
  for (int i = 0; i < kBoneCount; ++i) out.rotation[i] = nlerp(a.rotation[i], b.rotation[i], w);
  out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * w;
  out.root.forwardSpeed = a.root.forwardSpeed + (b.root.forwardSpeed - a.root.forwardSpeed) * w;
  out.root.turnRate = a.root.turnRate + (b.root.turnRate - a.root.turnRate) * w;
  return out;
}

Quat rotX(float degrees) { return glm::angleAxis(glm::radians(degrees), kRight); }
Quat rotY(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }
Quat rotZ(float degrees) { return glm::angleAxis(glm::radians(degrees), kForward); }

// A mirror in x keeps turns about x and reverses those about y and z: rotZ(30) becomes rotZ(-30),
// rotX(30) stays.
Quat mirrored(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }

void mirrorLeftToRight(Pose& pose) {
  for (Bone b : allBones()) {
    const Bone m = mirror(b);
    if (m != b && shortName(b).starts_with("Left")) pose[m] = mirrored(pose[b]);
  }
}

}  // namespace cf::anim
