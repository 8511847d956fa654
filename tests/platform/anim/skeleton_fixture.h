// A bare humanoid skeleton (bones only, T pose, soles at the root) for
// animator tests, and a behaviour that sets IK goals from its hook.
#pragma once

#include <array>
#include <functional>

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene.h"

namespace cf::anim::test {

inline Vec3 restOffset(Bone b) {
  const float side = shortName(b).starts_with("Left") ? -1.0f : 1.0f;
  switch (b) {
    case Bone::Hips: return {0, 0.95f, 0};
    case Bone::Spine:
    case Bone::Chest:
    case Bone::UpperChest: return {0, 0.15f, 0};
    case Bone::Neck: return {0, 0.12f, 0};
    case Bone::Head: return {0, 0.1f, 0};
    case Bone::LeftShoulder:
    case Bone::RightShoulder: return {side * 0.04f, 0.1f, 0};
    case Bone::LeftUpperArm:
    case Bone::RightUpperArm: return {side * 0.15f, 0, 0};
    case Bone::LeftLowerArm:
    case Bone::RightLowerArm: return {side * 0.3f, 0, 0};
    case Bone::LeftHand:
    case Bone::RightHand: return {side * 0.27f, 0, 0};
    case Bone::LeftUpperLeg:
    case Bone::RightUpperLeg: return {side * 0.1f, -0.07f, 0};
    case Bone::LeftLowerLeg:
    case Bone::RightLowerLeg: return {0, -0.42f, 0};
    case Bone::LeftFoot:
    case Bone::RightFoot: return {0, -0.4f, 0};
  }
  return Vec3(0);
}

struct Skeleton {
  GameObject* root = nullptr;
  std::array<Transform*, kBoneCount> bones{};
  Animator* animator = nullptr;
  Transform* bone(Bone b) const { return bones[index(b)]; }
};

// Bones named "mixamorig:..." below a new object `name` (or below `parent`).
inline Skeleton makeSkeleton(Scene& scene, ControllerRef controller, const char* name = "Figure",
                             Transform* parent = nullptr) {
  Skeleton s;
  s.root = &scene.createObject(name, parent);
  for (Bone b : allBones()) {
    const auto p = parentOf(b);
    GameObject& o = scene.createObject(std::string(sceneName(b)), p ? s.bone(*p) : &s.root->transform());
    o.transform().setLocalPosition(restOffset(b));
    s.bones[index(b)] = &o.transform();
  }
  if (controller) s.animator = &s.root->addComponent<Animator>(std::move(controller));
  return s;
}

// Calls `hook` from the animator's IK pass on its object.
class IKHook : public BehaviourOf<IKHook> {
 public:
  std::function<void(Animator&)> hook;
  int calls = 0;
  void onAnimatorIK(int layer) override {
    ++calls;
    if (hook) hook(*gameObject().getComponent<Animator>());
  }
};

}  // namespace cf::anim::test
