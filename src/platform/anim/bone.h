// The humanoid skeleton every animator understands: twenty bones, their
// parents, their names in the scene (mixamo style, "mixamorig:LeftArm") and
// the four limbs that inverse kinematics solves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cf::anim {

enum class Bone : std::uint8_t {
  Hips,
  Spine,
  Chest,       // "Spine1"
  UpperChest,  // "Spine2"
  Neck,
  Head,
  LeftShoulder,
  LeftUpperArm,  // "LeftArm"
  LeftLowerArm,  // "LeftForeArm"
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,  // "LeftUpLeg"
  LeftLowerLeg,  // "LeftLeg"
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
};

inline constexpr int kBoneCount = 20;

constexpr int index(Bone b) { return static_cast<int>(b); }

// Parent bone; none for the hips.
std::optional<Bone> parentOf(Bone b);

// Name without prefix ("LeftForeArm"), and the full scene name ("mixamorig:LeftForeArm").
std::string_view shortName(Bone b);
std::string_view sceneName(Bone b);

// The bone an object name stands for: the short name itself or any
// "prefix:ShortName" (so "mixamorig:Hips" and "mixamorig1:Hips" both bind).
std::optional<Bone> boneFromName(std::string_view name);

// The other side's bone (LeftHand <-> RightHand); the spine maps to itself.
Bone mirror(Bone b);

// Limbs that inverse kinematics can place, in the order the game names them.
enum class IKGoal : std::uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

// Upper bone, middle bone and end bone of a limb.
struct LimbChain {
  Bone upper, middle, end;
};
LimbChain limbOf(IKGoal goal);

// Every bone, parents before children.
const std::array<Bone, kBoneCount>& allBones();

}  // namespace cf::anim
