// A pose of the humanoid skeleton: for each bone a rotation relative to its
// rest pose (local, in the parent's frame), plus an offset of the hips from
// their rest position, and the root motion that goes with it.
//
// The rest pose the poses are written against: every bone frame aligned with
// the character (x right, y up, z forward), arms out to the sides, legs
// straight down. A pose rotation is applied as rest * offset.
#pragma once

#include <array>

#include "platform/anim/bone.h"
#include "platform/core/math.h"

namespace cf::anim {

// Motion of the character's root that a pose carries (locomotion moves it).
struct RootMotion {
  float forwardSpeed = 0;  // world units per second along the root's forward axis
  float turnRate = 0;      // degrees per second about the root's up axis
};

struct Pose {
  std::array<Quat, kBoneCount> rotation;
  Vec3 hipsOffset{0};  // world units, in the frame of the hips' parent
  RootMotion root;

  Pose() { rotation.fill(Quat(1, 0, 0, 0)); }

  Quat& operator[](Bone b) { return rotation[index(b)]; }
  const Quat& operator[](Bone b) const { return rotation[index(b)]; }
};

// a at w = 0, b at w = 1 (w is clamped to [0, 1]); rotations by the shorter way.
Pose blend(const Pose& a, const Pose& b, float w);

// Rotation helpers in degrees about the character's axes.
Quat rotX(float degrees);
Quat rotY(float degrees);
Quat rotZ(float degrees);

// The same rotation seen on the other side of the body (mirror in x = 0).
Quat mirrored(const Quat& q);

// Sets the right side of `pose` to the mirror of its left side.
void mirrorLeftToRight(Pose& pose);

}  // namespace cf::anim
