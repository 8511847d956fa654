// A 13-part rag doll for tests and benchmarks: capsule bones named like the
// game's ("mixamorig:..."), each with a collider, a rigid body and a character
// joint to its parent bone, all under one root object. T pose, y up, arms
// along x, the hips at the given point. (The game's humanoid builder is its own.)
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace cf::physics::rig {

struct Bone {
  const char* name;
  int parent;          // index of the parent bone, -1 for the hips
  Vec3 from, to;       // bone ends, `from` at the joint (metres from the hips)
  float radius, mass;  // metres, kilograms
};

inline const Bone kBones[] = {
    {"mixamorig:Hips", -1, {0.15f, 0, 0}, {-0.15f, 0, 0}, 0.14f, 10},
    {"mixamorig:Spine2", 0, {0.17f, 0.35f, 0}, {-0.17f, 0.35f, 0}, 0.16f, 12},
    {"mixamorig:Head", 1, {0, 0.58f, 0}, {0, 0.82f, 0}, 0.11f, 5},
    {"mixamorig:LeftArm", 1, {-0.25f, 0.45f, 0}, {-0.56f, 0.45f, 0}, 0.06f, 2},
    {"mixamorig:LeftForeArm", 3, {-0.58f, 0.45f, 0}, {-0.86f, 0.45f, 0}, 0.05f, 1.5f},
    {"mixamorig:LeftHand", 4, {-0.88f, 0.45f, 0}, {-0.99f, 0.45f, 0}, 0.04f, 0.5f},
    {"mixamorig:RightArm", 1, {0.25f, 0.45f, 0}, {0.56f, 0.45f, 0}, 0.06f, 2},
    {"mixamorig:RightForeArm", 6, {0.58f, 0.45f, 0}, {0.86f, 0.45f, 0}, 0.05f, 1.5f},
    {"mixamorig:RightHand", 7, {0.88f, 0.45f, 0}, {0.99f, 0.45f, 0}, 0.04f, 0.5f},
    {"mixamorig:LeftUpLeg", 0, {-0.1f, -0.14f, 0}, {-0.1f, -0.56f, 0}, 0.08f, 7},
    {"mixamorig:LeftLeg", 9, {-0.1f, -0.6f, 0}, {-0.1f, -1.0f, 0}, 0.06f, 4},
    {"mixamorig:RightUpLeg", 0, {0.1f, -0.14f, 0}, {0.1f, -0.56f, 0}, 0.08f, 7},
    {"mixamorig:RightLeg", 11, {0.1f, -0.6f, 0}, {0.1f, -1.0f, 0}, 0.06f, 4},
};
inline constexpr int kBoneCount = 13;
inline constexpr int kLeftHand = 5;
inline constexpr int kRightHand = 8;

struct Figure {
  GameObject* root = nullptr;
  std::vector<RigidBody*> bodies;  // in kBones order
  std::vector<CharacterJoint*> joints;
};

// Middle of a bone, relative to the hips.
inline Vec3 boneCentre(int i) { return (kBones[i].from + kBones[i].to) * 0.5f; }

inline Figure buildFigure(Scene& scene, const std::string& name, Vec3 hips, bool kinematic) {
  Figure f;
  f.root = &scene.createObject(name);
  f.root->transform().setPosition(hips);
  std::vector<GameObject*> bones;
  for (int i = 0; i < kBoneCount; ++i) {
    const Bone& b = kBones[i];
    Transform* parent = b.parent < 0 ? &f.root->transform() : &bones[b.parent]->transform();
    GameObject& o = scene.createObject(b.name, parent);
    o.transform().setPosition(hips + boneCentre(i));
    o.transform().setRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(b.to - b.from)));
    const float len = glm::distance(b.from, b.to);
    o.addComponent<CapsuleCollider>(b.radius, len + 2 * b.radius);
    RigidBody& rb = o.addComponent<RigidBody>();
    rb.setMass(b.mass);
    rb.setKinematic(kinematic);
    if (b.parent >= 0) {
      CharacterJoint& j = o.addComponent<CharacterJoint>();
      j.setAnchor({0, -len * 0.5f, 0});
      j.setAxis({0, 1, 0});
      j.setSwingAxis({1, 0, 0});
      j.setLimits(-20, 20, 45, 30);
      j.setConnectedBody(f.bodies[b.parent]);
      f.joints.push_back(&j);
    }
    bones.push_back(&o);
    f.bodies.push_back(&rb);
  }
  return f;
}

}  // namespace cf::physics::rig
