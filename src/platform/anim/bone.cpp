/*
 * Answers questions about the humanoid skeleton from one constant table whose row number is the
 * bone's enum value. Parents, names and mirror partners are direct lookups, and only the search by
 * name scans the rows.
 */
#include "platform/anim/bone.h"

namespace cf::anim {
namespace {

struct BoneInfo {
  std::string_view shortName;
  std::string_view sceneName;
  // Row number of the parent, smaller than the bone's own row; allBones relies on this to list
  // parents first.
  int parent;  // -1 for the hips
  Bone mirror;
};

// In enum order.
constexpr BoneInfo kBones[kBoneCount] = {
    {"Hips", "mixamorig:Hips", -1, Bone::Hips},
    {"Spine", "mixamorig:Spine", 0, Bone::Spine},
    {"Spine1", "mixamorig:Spine1", 1, Bone::Chest},
    {"Spine2", "mixamorig:Spine2", 2, Bone::UpperChest},
    {"Neck", "mixamorig:Neck", 3, Bone::Neck},
    {"Head", "mixamorig:Head", 4, Bone::Head},
    {"LeftShoulder", "mixamorig:LeftShoulder", 3, Bone::RightShoulder},
    {"LeftArm", "mixamorig:LeftArm", 6, Bone::RightUpperArm},
    {"LeftForeArm", "mixamorig:LeftForeArm", 7, Bone::RightLowerArm},
    {"LeftHand", "mixamorig:LeftHand", 8, Bone::RightHand},
    {"RightShoulder", "mixamorig:RightShoulder", 3, Bone::LeftShoulder},
    {"RightArm", "mixamorig:RightArm", 10, Bone::LeftUpperArm},
    {"RightForeArm", "mixamorig:RightForeArm", 11, Bone::LeftLowerArm},
    {"RightHand", "mixamorig:RightHand", 12, Bone::LeftHand},
    {"LeftUpLeg", "mixamorig:LeftUpLeg", 0, Bone::RightUpperLeg},
    {"LeftLeg", "mixamorig:LeftLeg", 14, Bone::RightLowerLeg},
    {"LeftFoot", "mixamorig:LeftFoot", 15, Bone::RightFoot},
    {"RightUpLeg", "mixamorig:RightUpLeg", 0, Bone::LeftUpperLeg},
    {"RightLeg", "mixamorig:RightLeg", 17, Bone::LeftLowerLeg},
    {"RightFoot", "mixamorig:RightFoot", 18, Bone::LeftFoot},
};

}  // namespace

// LeftHand is row 9 with parent 8, which gives LeftLowerArm.
std::optional<Bone> parentOf(Bone b) {
  const int p = kBones[index(b)].parent;
  if (p < 0) return std::nullopt;
  return static_cast<Bone>(p);
}

std::string_view shortName(Bone b) { return kBones[index(b)].shortName; }
std::string_view sceneName(Bone b) { return kBones[index(b)].sceneName; }

std::optional<Bone> boneFromName(std::string_view name) {
  // Cuts at the last colon, so "a:b:Hips" gives "Hips". The rest must match exactly, including
  // case: "LeftHandIndex1" is no bone, and a name ending in a colon leaves an empty tail that
  // matches nothing.
  const auto colon = name.rfind(':');
  const std::string_view tail = colon == std::string_view::npos ? name : name.substr(colon + 1);
  for (int i = 0; i < kBoneCount; ++i)
    if (kBones[i].shortName == tail) return static_cast<Bone>(i);
  return std::nullopt;
}

Bone mirror(Bone b) { return kBones[index(b)].mirror; }

LimbChain limbOf(IKGoal goal) {
  switch (goal) {
    case IKGoal::LeftFoot: return {Bone::LeftUpperLeg, Bone::LeftLowerLeg, Bone::LeftFoot};
    case IKGoal::RightFoot: return {Bone::RightUpperLeg, Bone::RightLowerLeg, Bone::RightFoot};
    case IKGoal::LeftHand: return {Bone::LeftUpperArm, Bone::LeftLowerArm, Bone::LeftHand};
    case IKGoal::RightHand: return {Bone::RightUpperArm, Bone::RightLowerArm, Bone::RightHand};
  }
  // Reached only by a value outside the enum, which is treated as the left arm.
  return {Bone::LeftUpperArm, Bone::LeftLowerArm, Bone::LeftHand};
}

const std::array<Bone, kBoneCount>& allBones() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::array<Bone, kBoneCount> bones = [] {
    std::array<Bone, kBoneCount> out{};
    for (int i = 0; i < kBoneCount; ++i) out[i] = static_cast<Bone>(i);
    return out;
  }();
  return bones;
}

}  // namespace cf::anim
