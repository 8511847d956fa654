/*
 * Finds a skeleton's transforms by name, takes their local pose at bind time as the rest pose, and
 * treats poses as offsets from it. apply and capture pass over bones that were not found, while
 * solve gives up on a limb that lacks one. solve turns the bones from where they stand in the
 * world, so it belongs after apply, which overwrites their local rotations.
 */
#include "platform/anim/rig.h"

#include "platform/anim/two_bone_ik.h"
#include "platform/core/game_object.h"

namespace cf::anim {
namespace {

void collect(Transform& t, std::array<Ref<Transform>, kBoneCount>& bones,
             const std::function<bool(const Transform&)>& skip) {
  // A later transform with an already bound name is ignored, but its children are still searched.
  if (auto b = boneFromName(t.gameObject().name()); b && !bones[index(*b)]) bones[index(*b)] = Ref<Transform>(t);
  for (Transform* child : t.children())
    if (!skip || !skip(*child)) collect(*child, bones, skip);
}

}  // namespace

void Rig::bind(Transform& root, const std::function<bool(const Transform&)>& skip) {
  unbind();
  root_ = Ref<Transform>(root);
  for (Transform* child : root.children())
    if (!skip || !skip(*child)) collect(*child, bones_, skip);
  for (int i = 0; i < kBoneCount; ++i) {
    Transform* t = bones_[i].get();
    restRotation_[i] = t ? t->localRotation() : Quat(1, 0, 0, 0);
    restPosition_[i] = t ? t->localPosition() : Vec3(0);
  }
  // Leg length from the rest offsets, so it is in the units the hips move in.
  const Transform* knee = bone(Bone::LeftLowerLeg);
  const Transform* ankle = bone(Bone::LeftFoot);
  // Each offset is the length of the bone above it: 0.45 to the knee and 0.42 to the ankle give
  // 0.87. With either bone missing the default length stays.
  if (knee && ankle)
    proportions_.legLength = glm::length(restPosition_[index(Bone::LeftLowerLeg)]) +
                             glm::length(restPosition_[index(Bone::LeftFoot)]);
  bound_ = true;
}

void Rig::unbind() {
  for (auto& b : bones_) b.reset();
  root_.reset();
  proportions_ = Proportions();
  bound_ = false;
}

void Rig::apply(const Pose& pose) {
  for (int i = 0; i < kBoneCount; ++i) {
    Transform* t = bones_[i].get();
    if (!t) continue;
    Vec3 position = restPosition_[i];
    if (i == index(Bone::Hips)) position += pose.hipsOffset;
    t->setLocalPosition(position);
    t->setLocalRotation(restRotation_[i] * pose.rotation[i]);
  }
}

Pose Rig::capture() const {
  Pose p;
  // Undoes apply: local = rest * offset, so offset = inverse(rest) * local. The hips offset and
  // root motion stay zero.
  for (int i = 0; i < kBoneCount; ++i)
    if (const Transform* t = bones_[i].get())
      p.rotation[i] = glm::normalize(glm::inverse(restRotation_[i]) * t->localRotation());
  return p;
}

bool Rig::solve(IKGoal goal, const Vec3& worldGoal, float weight) {
  const LimbChain limb = limbOf(goal);
  Transform* upper = bone(limb.upper);
  Transform* middle = bone(limb.middle);
  Transform* end = bone(limb.end);
  if (!upper || !middle || !end) return false;

  // Knees bend forward; elbows back and out, when the pose cannot tell.
  const Quat facing = root_ ? root_->rotation() : Quat(1, 0, 0, 0);
  const bool leg = goal == IKGoal::LeftFoot || goal == IKGoal::RightFoot;
  // x is right, so the left elbow points toward -x.
  const float outward = goal == IKGoal::LeftHand ? -0.5f : 0.5f;
  const Vec3 hint = facing * (leg ? Vec3(0, 0, 1) : Vec3(outward, -0.3f, -1));

  TwoBoneInput in;
  in.upper = upper->position();
  in.middle = middle->position();
  in.end = end->position();
  in.goal = worldGoal;
  in.bendHint = hint;
  in.weight = weight;
  const TwoBoneSolution s = solveTwoBone(in);
  // middleDelta is worked out with the end already moved by upperDelta, so the upper bone is
  // written first and the middle rotation read after it.
  upper->setRotation(glm::normalize(s.upperDelta * upper->rotation()));
  middle->setRotation(glm::normalize(s.middleDelta * middle->rotation()));
  return true;
}

void Rig::fields(FieldVisitor& visitor) {
  visitor.visit("rigRoot", root_);
  for (Bone b : allBones()) visitor.visit(shortName(b).data(), bones_[index(b)]);
}

}  // namespace cf::anim
