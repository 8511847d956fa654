// The bones of one character bound to its transforms, with their rest pose:
// writes poses onto the transforms, reads them back, and solves a limb's IK.
#pragma once

#include <array>
#include <functional>

#include "platform/anim/bone.h"
#include "platform/anim/motions.h"
#include "platform/anim/pose.h"
#include "platform/core/fields.h"
#include "platform/core/transform.h"

namespace cf::anim {

class Rig {
 public:
  // Binds every bone named below `root` (see boneFromName), depth first, the
  // first match winning. Subtrees whose top `skip` returns true are left out
  // (another character's skeleton nested inside this one). The present local
  // poses become the rest pose.
  void bind(Transform& root, const std::function<bool(const Transform&)>& skip = {});
  void unbind();
  bool bound() const { return bound_; }

  Transform* bone(Bone b) const { return bones_[index(b)].get(); }
  const Proportions& proportions() const { return proportions_; }

  // Rest * pose for every bound bone; positions back to rest, the hips moved
  // by the pose's offset (in the units of the hips' parent).
  void apply(const Pose& pose);
  // Rotations only (no position reset), for blending in from the present pose.
  Pose capture() const;

  // Turns the limb's upper and middle bones so that its end reaches `goal`
  // (world) with `weight` in [0, 1]; false when a bone of the limb is missing.
  bool solve(IKGoal goal, const Vec3& worldGoal, float weight);

  // Handles to the bones, for copying and remapping.
  void fields(FieldVisitor& visitor);

 private:
  std::array<Ref<Transform>, kBoneCount> bones_;
  std::array<Quat, kBoneCount> restRotation_;
  std::array<Vec3, kBoneCount> restPosition_{};
  Proportions proportions_;
  Ref<Transform> root_;
  bool bound_ = false;
};

}  // namespace cf::anim
