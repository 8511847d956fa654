// Builds the humanoid bodies of the hero and the minions: a mixamo-named
// skeleton under a given root, each body part with a capsule or sphere mesh
// and collider, a kinematic rigid body and a character joint with human
// limits, the body skin "Whiteman" that shows and colours all parts as one,
// and an animator.
//
// Layout below the root (child indices are the game's contract):
//   [0] mixamorig:Hips            body root
//        [0] LeftUpLeg / LeftLeg / LeftFoot
//        [1] RightUpLeg / RightLeg / RightFoot
//        [2] Spine                camera anchor (the hero's camera target)
//             [0] Spine1 / [0] Spine2
//                  [0] RightShoulder / RightArm / RightForeArm / RightHand
//                  [1] Neck / Head
//                  [2] LeftShoulder / LeftArm / LeftForeArm / LeftHand
//        [3] SwimAnchor / [0] Swimming (minions only: the swimming figure)
//        [4] Grips / [0] LeftGrip, [1] RightGrip (minions only: grab points)
//   [1] Whiteman                  the body's renderer
// So 0,2,0,0,2,0 is LeftArm (a character joint) and 0,2,0,0,2,0,0,0 is LeftHand.
// Units: world units (metres) and kilograms.
#pragma once

#include <array>
#include <vector>

#include "platform/anim/bone.h"
#include "platform/anim/controller.h"
#include "platform/core/color.h"
#include "platform/core/game_object.h"

namespace cf::anim {
class Animator;
}
namespace cf::physics {
class RigidBody;
}

namespace cf::scenes {

// Segment lengths and thicknesses, world units. The rest pose is a T pose
// facing +z with the soles on the root's origin.
struct BodyProportions {
  float thigh = 0.44f, shin = 0.42f;
  float ankle = 0.08f;       // ankle above the sole
  float hipWidth = 0.2f;     // between the hip joints
  float hipDrop = 0.07f;     // hip joints below the hips bone
  float spine = 0.55f;       // hips bone to the base of the neck
  float neck = 0.1f;
  float headRadius = 0.12f;
  float shoulderWidth = 0.42f;  // between the shoulder joints
  float upperArm = 0.3f, foreArm = 0.27f, hand = 0.1f;
  float foot = 0.25f;           // heel to toe
  float torsoRadius = 0.16f, hipsRadius = 0.13f;
  float upperArmRadius = 0.055f, foreArmRadius = 0.045f, handRadius = 0.05f;
  float thighRadius = 0.08f, shinRadius = 0.06f, footRadius = 0.05f;
};

struct HumanoidDef {
  BodyProportions size;
  float mass = 30;  // kg of all body parts together [> 0]
  Color color = Color::white();
  anim::ControllerRef controller;  // null: no animator
  bool physics = true;             // rigid bodies, colliders and joints
  bool grips = false;              // grab points with bodies, riding on the hands
};

// An adult man in the hero's colours, and a small, big-headed minion.
HumanoidDef heroBody();
HumanoidDef minionBody();

// What was built, for wiring the game's fields.
struct Humanoid {
  GameObject* root = nullptr;
  std::array<Transform*, anim::kBoneCount> bones{};
  GameObject* skin = nullptr;        // "Whiteman"
  anim::Animator* animator = nullptr;
  std::vector<physics::RigidBody*> bodies;  // parts, hips first
  std::array<Transform*, 2> grips{};        // left, right; set when def.grips

  Transform* bone(anim::Bone b) const { return bones[anim::index(b)]; }
  Transform* hips() const { return bone(anim::Bone::Hips); }
  Transform* cameraAnchor() const { return bone(anim::Bone::Spine); }
  Transform* head() const { return bone(anim::Bone::Head); }
  Transform* leftHand() const { return bone(anim::Bone::LeftHand); }
  Transform* rightHand() const { return bone(anim::Bone::RightHand); }
};

// Adds the skeleton, parts, skin and animator below `root` (which keeps its
// own name and components; the animator goes on it).
Humanoid buildHumanoid(GameObject& root, const HumanoidDef& def);

// The hero's body below "ManRag2": hero proportions and the hero controller.
Humanoid buildHero(GameObject& manRag2);

// A pose-only copy (no bodies), e.g. the hero's hanging double; same bone names.
Humanoid buildPosedCopy(GameObject& root, HumanoidDef def);

struct MinionBody {
  Humanoid body;
  Humanoid swimming;                // at body root / 3 / 0: animator and skin off
  std::array<Transform*, 2> leg{};  // the game's `Leg`: child 0 of the third ancestor is the hips
  std::array<Transform*, 2> myHands{};
};

// A minion below its root: minion body with grab points, the swimming figure,
// and on the root itself a kinematic rigid body with a capsule collider.
MinionBody buildMinion(GameObject& root);

}  // namespace cf::scenes
