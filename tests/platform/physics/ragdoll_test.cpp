// A 13-part rag doll of capsules on character joints, dropped onto the ground:
// the joints and contacts must never feed energy into it, and it must settle.
#include <gtest/gtest.h>

#include <algorithm>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include "platform/physics/physics_world.h"

namespace cf::physics {
namespace {

constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;

struct Part {
  const char* name;
  int parent;          // index of the parent part, -1 for the hips
  glm::vec3 from, to;  // bone ends, the first one at the joint (metres, T pose)
  float radius, mass;
};

// Hips at the origin, y up, arms along x.
const Part kParts[] = {
    {"hips", -1, {0.15f, 0, 0}, {-0.15f, 0, 0}, 0.14f, 10},
    {"chest", 0, {0.17f, 0.35f, 0}, {-0.17f, 0.35f, 0}, 0.16f, 12},
    {"head", 1, {0, 0.58f, 0}, {0, 0.82f, 0}, 0.11f, 5},
    {"upperArmL", 1, {-0.25f, 0.45f, 0}, {-0.56f, 0.45f, 0}, 0.06f, 2},
    {"foreArmL", 3, {-0.58f, 0.45f, 0}, {-0.86f, 0.45f, 0}, 0.05f, 1.5f},
    {"handL", 4, {-0.88f, 0.45f, 0}, {-0.99f, 0.45f, 0}, 0.04f, 0.5f},
    {"upperArmR", 1, {0.25f, 0.45f, 0}, {0.56f, 0.45f, 0}, 0.06f, 2},
    {"foreArmR", 6, {0.58f, 0.45f, 0}, {0.86f, 0.45f, 0}, 0.05f, 1.5f},
    {"handR", 7, {0.88f, 0.45f, 0}, {0.99f, 0.45f, 0}, 0.04f, 0.5f},
    {"thighL", 0, {-0.1f, -0.14f, 0}, {-0.1f, -0.56f, 0}, 0.08f, 7},
    {"shinL", 9, {-0.1f, -0.6f, 0}, {-0.1f, -1.0f, 0}, 0.06f, 4},
    {"thighR", 0, {0.1f, -0.14f, 0}, {0.1f, -0.56f, 0}, 0.08f, 7},
    {"shinR", 11, {0.1f, -0.6f, 0}, {0.1f, -1.0f, 0}, 0.06f, 4},
};

struct Ragdoll {
  std::vector<BodyId> bodies;
  std::vector<JointId> joints;
};

// Each bone is a capsule along its own local y, centred between its ends.
Ragdoll buildRagdoll(PhysicsWorld& w, glm::vec3 hips) {
  Ragdoll r;
  for (const Part& p : kParts) {
    const glm::vec3 along = glm::normalize(p.to - p.from);
    BodyDef d;
    ShapeDef cap;
    cap.kind = ShapeKind::Capsule;
    cap.radius = p.radius;
    cap.height = glm::distance(p.from, p.to) + 2 * p.radius;
    d.shapes = {cap};
    d.mass = p.mass;
    d.position = hips + (p.from + p.to) * 0.5f;
    d.rotation = glm::rotation(glm::vec3(0, 1, 0), along);
    d.angularDrag = 0.05f;
    r.bodies.push_back(w.createBody(d));
  }
  for (std::size_t i = 0; i < std::size(kParts); ++i) {
    const Part& p = kParts[i];
    if (p.parent < 0) continue;
    CharacterJointDef j;
    j.body = r.bodies[i];
    j.connected = r.bodies[p.parent];
    j.anchor = {0, -glm::distance(p.from, p.to) * 0.5f, 0};  // at `from`
    j.axis = {0, 1, 0};
    j.swingAxis = {1, 0, 0};
    j.lowTwist = -20;
    j.highTwist = 20;
    j.swing1 = 45;
    j.swing2 = 30;
    r.joints.push_back(w.createCharacterJoint(j));
  }
  return r;
}

float kinetic(PhysicsWorld& w, const Ragdoll& r) {
  float e = 0;
  for (BodyId b : r.bodies) {
    const glm::vec3 v = w.velocity(b);
    const glm::vec3 wl = glm::inverse(w.rotation(b)) * w.angularVelocity(b);
    e += 0.5f * w.mass(b) * glm::dot(v, v) + 0.5f * glm::dot(w.inertia(b), wl * wl);
  }
  return e;
}

float energy(PhysicsWorld& w, const Ragdoll& r) {
  float e = kinetic(w, r);
  for (BodyId b : r.bodies) e += w.mass(b) * kG * w.position(b).y;
  return e;
}

TEST(Ragdoll, DroppedFromTenMetresNeverGainsEnergyAndComesToRest) {
  PhysicsWorld w;
  BodyDef g;
  g.motion = MotionType::Static;
  ShapeDef plane;
  plane.kind = ShapeKind::Plane;
  g.shapes = {plane};
  w.createBody(g);
  const Ragdoll r = buildRagdoll(w, {0, 11, 0});  // feet at 10
  // A little spin so it does not land flat on its feet.
  for (BodyId b : r.bodies) w.setAngularVelocity(b, {0.4f, 0, 0.3f});

  const float start = energy(w, r);
  float highest = start, lateKinetic = 0;
  for (int i = 0; i < 750; ++i) {  // 15 s
    w.step(kDt);
    highest = std::max(highest, energy(w, r));
    if (i >= 500) lateKinetic = std::max(lateKinetic, kinetic(w, r));
  }
  EXPECT_LE(highest, start * 1.05f);
  EXPECT_LT(lateKinetic, 0.5f);  // at rest it stays at rest: no jitter feeding it

  float fastest = 0;
  for (BodyId b : r.bodies) {
    fastest = std::max(fastest, glm::length(w.velocity(b)));
    EXPECT_GT(w.position(b).y, 0);
    EXPECT_LT(w.position(b).y, 0.8f);
  }
  EXPECT_LT(fastest, 0.1f);
  for (JointId j : r.joints) {
    const auto [a, b] = w.jointAnchors(j);
    EXPECT_LT(glm::distance(a, b), 0.03f);
  }
}

}  // namespace
}  // namespace cf::physics
