// Rag dolls of 13 capsules on character joints: dropped onto the ground they
// never gain energy and settle; hanging hand to hand from a grip they stay in
// one piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/fixed_joint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/ragdoll_rig.h"
#include "support/test_world.h"

namespace cf::physics {
namespace {

constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

float kinetic(const rig::Figure& f) {
  float e = 0;
  for (RigidBody* b : f.bodies) {
    const Vec3 v = b->velocity();
    const Vec3 w = glm::inverse(b->rotation()) * b->angularVelocity();
    e += 0.5f * b->mass() * glm::dot(v, v) + 0.5f * glm::dot(b->inertia(), w * w);
  }
  return e;
}

float energy(const rig::Figure& f) {
  float e = kinetic(f);
  for (RigidBody* b : f.bodies) e += b->mass() * kG * b->position().y;
  return e;
}

float widestJointGap(PhysicsSystem& physics, const std::vector<Joint*>& joints) {
  float widest = 0;
  for (Joint* j : joints) {
    if (!j->jointId()) return INFINITY;  // a joint that was never made is a gap too
    const auto [a, b] = physics.physics().jointAnchors(j->jointId());
    widest = std::max(widest, glm::distance(a, b));
  }
  return widest;
}

TEST(Ragdoll, DroppedFromTenMetresNeverGainsEnergyAndComesToRest) {
  test::TestWorld t;
  PhysicsSystem& physics = PhysicsSystem::install(t.world);
  t.scene().createObject("Ground").addComponent<PlaneCollider>(PlaneCollider::infinite());
  const rig::Figure f = rig::buildFigure(t.scene(), "Minion", {0, 11, 0}, false);  // feet at 10
  // A little spin so that it does not land flat on its feet.
  for (RigidBody* b : f.bodies) b->setAngularVelocity({0.4f, 0, 0.3f});

  const float start = energy(f);
  float highest = start, lateKinetic = 0;
  for (int i = 0; i < 750; ++i) {  // 15 s
    t.world.frame(kStep);
    highest = std::max(highest, energy(f));
    if (i >= 500) lateKinetic = std::max(lateKinetic, kinetic(f));
  }
  EXPECT_LE(highest, start * 1.05f);
  EXPECT_LT(lateKinetic, 0.5f);  // at rest it stays at rest: nothing feeds it
  for (RigidBody* b : f.bodies) {
    EXPECT_GT(b->position().y, 0);
    EXPECT_LT(b->position().y, 0.8f);
  }
  std::vector<Joint*> joints(f.joints.begin(), f.joints.end());
  EXPECT_LT(widestJointGap(physics, joints), 0.03f);
}

TEST(Ragdoll, ChainOfThreeHangingHandToHandStaysInOnePiece) {
  test::TestWorld t;
  PhysicsSystem& physics = PhysicsSystem::install(t.world);
  GameObject& grip = t.scene().createObject("HandR");
  grip.transform().setPosition({0, 20, 0});
  grip.addComponent<SphereCollider>(0.05f);
  grip.addComponent<RigidBody>().setKinematic(true);
  std::vector<Joint*> joints;
  RigidBody* holder = grip.getComponent<RigidBody>();
  for (int k = 0; k < 3; ++k) {
    // Each figure's left hand just under the hand above it.
    const Vec3 hand = holder->transform().position() - Vec3(0, 0.05f, 0);
    const rig::Figure f = rig::buildFigure(t.scene(), "Minion" + std::to_string(k),
                                           hand - rig::boneCentre(rig::kLeftHand), false);
    FixedJoint& grab = holder->gameObject().addComponent<FixedJoint>();
    grab.setConnectedBody(f.bodies[rig::kLeftHand]);
    joints.push_back(&grab);
    joints.insert(joints.end(), f.joints.begin(), f.joints.end());
    holder = f.bodies[rig::kRightHand];
  }
  // It swings hard out of its T pose; the grip sways too.
  std::vector<float> gaps;
  for (int i = 0; i < 500; ++i) {
    grip.transform().setPosition({std::sin(float(i) * 0.05f), 20, 0});
    t.world.frame(kStep);
    if (i >= 50) gaps.push_back(widestJointGap(physics, joints));
  }
  std::sort(gaps.begin(), gaps.end());
  EXPECT_LT(gaps[gaps.size() / 2], 0.08f);  // the worst joint of a typical step
  EXPECT_LT(gaps.back(), 0.25f);            // and of the worst step
  const Vec3 last = holder->position();
  EXPECT_TRUE(std::isfinite(last.x) && std::isfinite(last.y) && std::isfinite(last.z));
  EXPECT_LT(glm::distance(last, grip.transform().position()), 8.0f);
}

}  // namespace
}  // namespace cf::physics
