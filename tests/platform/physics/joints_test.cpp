// Joints in the physics world: fixed-joint chains, breaking them at run time,
// and character joints whose axes change at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"

namespace cf::physics {
namespace {

constexpr float kDt = 0.02f;

BodyId link(PhysicsWorld& w, glm::vec3 at) {
  BodyDef d;
  ShapeDef s;
  s.kind = ShapeKind::Box;
  s.halfExtents = {0.1f, 0.2f, 0.1f};
  d.shapes = {s};
  d.position = at;
  d.mass = 1;
  return w.createBody(d);
}

struct Chain {
  std::vector<BodyId> bodies;
  std::vector<JointId> joints;  // joints[i] holds bodies[i]; joints[0] is to the world
};

// Five links 0.5 apart from `top` along `dir`, the first fixed to the world.
Chain makeChain(PhysicsWorld& w, glm::vec3 top, glm::vec3 dir) {
  Chain c;
  for (int i = 0; i < 5; ++i) c.bodies.push_back(link(w, top + dir * (0.5f * float(i))));
  c.joints.push_back(w.createFixedJoint({c.bodies[0], {}}));
  for (int i = 1; i < 5; ++i) c.joints.push_back(w.createFixedJoint({c.bodies[i - 1], c.bodies[i]}));
  return c;
}

float span(PhysicsWorld& w, const Chain& c) {
  return glm::distance(w.position(c.bodies.front()), w.position(c.bodies.back()));
}

TEST(FixedJoint, ChainKeepsItsLengthAndDoesNotJitter) {
  struct Case {
    const char* name;
    glm::vec3 dir;
  } cases[] = {{"hanging", {0, -1, 0}}, {"sideways", {1, 0, 0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PhysicsWorld w;
    const Chain c = makeChain(w, {0, 10, 0}, k.dir);
    for (int i = 0; i < 450; ++i) w.step(kDt);
    float fastest = 0, shortest = 1e9f, longest = 0;
    for (int i = 0; i < 50; ++i) {  // the tenth second
      w.step(kDt);
      for (BodyId b : c.bodies) fastest = std::max(fastest, glm::length(w.velocity(b)));
      shortest = std::min(shortest, span(w, c));
      longest = std::max(longest, span(w, c));
    }
    EXPECT_NEAR(shortest, 2.0f, 0.04f);
    EXPECT_NEAR(longest, 2.0f, 0.04f);
    EXPECT_LT(fastest, 0.05f);
    EXPECT_LT(longest - shortest, 0.005f);
    for (JointId j : c.joints) {
      const auto [a, b] = w.jointAnchors(j);
      EXPECT_LT(glm::distance(a, b), 0.02f);
    }
  }
}

TEST(FixedJoint, DestroyingAJointDropsThePartBelow) {
  PhysicsWorld w;
  const Chain c = makeChain(w, {0, 10, 0}, {0, -1, 0});
  for (int i = 0; i < 100; ++i) w.step(kDt);
  const glm::vec3 upper = w.position(c.bodies[1]);
  const glm::vec3 lower = w.position(c.bodies[3]);
  w.destroyJoint(c.joints[2]);  // between bodies 1 and 2
  EXPECT_FALSE(w.valid(c.joints[2]));
  for (int i = 0; i < 50; ++i) w.step(kDt);
  EXPECT_NEAR(glm::distance(w.position(c.bodies[1]), upper), 0, 0.01f);
  // One second of free fall: about 4.9 down, and the dropped part stays in one piece.
  EXPECT_NEAR(lower.y - w.position(c.bodies[3]).y, 4.9f, 0.3f);
  EXPECT_NEAR(glm::distance(w.position(c.bodies[2]), w.position(c.bodies[4])), 1.0f, 0.02f);
}

TEST(FixedJoint, DestroyingABodyTakesItsJointsAlong) {
  PhysicsWorld w;
  const Chain c = makeChain(w, {0, 10, 0}, {0, -1, 0});
  w.destroyBody(c.bodies[2]);
  EXPECT_FALSE(w.valid(c.joints[2]));
  EXPECT_FALSE(w.valid(c.joints[3]));
  EXPECT_TRUE(w.valid(c.joints[1]));
  for (int i = 0; i < 50; ++i) w.step(kDt);
  EXPECT_LT(w.position(c.bodies[4]).y, 5);
}

// An arm hanging from a fixed shoulder on a character joint.
struct Arm {
  PhysicsWorld w;
  BodyId shoulder, arm;
  JointId joint;
  Arm() {
    BodyDef s;
    s.motion = MotionType::Static;
    ShapeDef box;
    box.halfExtents = {0.1f, 0.1f, 0.1f};
    s.shapes = {box};
    s.position = {0, 10, 0};
    shoulder = w.createBody(s);
    BodyDef a;
    ShapeDef cap;
    cap.kind = ShapeKind::Capsule;
    cap.radius = 0.1f;
    cap.height = 1.0f;
    a.shapes = {cap};
    a.position = {0, 9.5f, 0};
    a.angularDrag = 0.5f;
    arm = w.createBody(a);
    CharacterJointDef j;
    j.body = arm;
    j.connected = shoulder;
    j.anchor = {0, 0.5f, 0};
    j.axis = {0, 1, 0};       // twist along the arm
    j.swingAxis = {1, 0, 0};  // swing about x within 40 degrees
    j.swing1 = 40;
    j.swing2 = 5;
    joint = w.createCharacterJoint(j);
  }
  // Angle of the arm from hanging straight down, degrees.
  float swing() {
    const glm::vec3 down = glm::normalize(w.position(arm) - glm::vec3(0, 10, 0));
    return glm::degrees(std::acos(std::clamp(-down.y, -1.f, 1.f)));
  }
};

float widestSwing(Arm& a, glm::vec3 kick) {
  a.w.setAngularVelocity(a.arm, kick);
  float widest = 0;
  for (int i = 0; i < 100; ++i) {
    a.w.step(kDt);
    widest = std::max(widest, a.swing());
  }
  return widest;
}

TEST(CharacterJoint, SwingStopsAtItsLimit) {
  Arm a;
  // A kick about x, the swing axis: the limit holds it near 40 degrees.
  const float widest = widestSwing(a, {20, 0, 0});
  EXPECT_GT(widest, 30);
  EXPECT_LT(widest, 48);
  const auto [p, q] = a.w.jointAnchors(a.joint);
  EXPECT_LT(glm::distance(p, q), 0.02f);
}

TEST(CharacterJoint, AxesChangedAtRunTimeKeepTheRestPose) {
  Arm a;
  a.w.step(kDt);
  // Turn the joint so that the wide swing is about z; x becomes the narrow one.
  a.w.setCharacterAxes(a.joint, {0, 1, 0}, {0, 0, 1});
  a.w.step(kDt);
  EXPECT_LT(a.swing(), 0.5f);  // no jump
  EXPECT_LT(widestSwing(a, {20, 0, 0}), 12);
}

}  // namespace
}  // namespace cf::physics
