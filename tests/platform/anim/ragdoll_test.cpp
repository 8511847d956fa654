// The minion body as a rag doll: animated, its kinematic parts follow the
// pose; switched over, it falls, settles and holds together, and its knees
// and elbows bend only the way a person's do.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "scenes/humanoid_builder.h"
#include "support/test_world.h"

namespace cf::scenes {
namespace {

using anim::Bone;
constexpr float kStep = 0.02f;  // one physics step per frame

struct RagdollTest : ::testing::Test {
  cf::test::TestWorld w;
  physics::PhysicsSystem* physics = nullptr;
  RagdollTest() {
    physics = &physics::PhysicsSystem::install(w.world);
    anim::AnimationSystem::install(w.world);
    GameObject& ground = w.scene().createObject("Ground");
    ground.addComponent<physics::PlaneCollider>(physics::PlaneCollider::infinite());
  }
  MinionBody minion(const Vec3& at) {
    GameObject& root = w.scene().createObject("Minion");
    root.transform().setPosition(at);
    return buildMinion(root);
  }
  // What the game's rag-doll switch does to a walking minion.
  static void makeRagdoll(MinionBody& m) {
    m.body.animator->setEnabled(false);
    for (physics::RigidBody* b : m.body.bodies) {
      b->setKinematic(false);
      b->setUseGravity(true);
      b->setMass(b->mass() / 15);
    }
    m.body.root->getComponent<physics::CapsuleCollider>()->setEnabled(false);
  }
  float jointGap(const physics::Joint& j) const {
    const auto [a, b] = physics->physics().jointAnchors(j.jointId());
    return glm::distance(a, b);
  }
};

TEST_F(RagdollTest, AnimatedPartsFollowThePose) {
  MinionBody m = minion({0, 0, 0});
  m.body.animator->setFloat("Forward", 1);
  w.frames(10, kStep);
  // The step at the start of a frame takes the pose the frame before left.
  std::vector<Vec3> posed;
  for (physics::RigidBody* b : m.body.bodies) posed.push_back(b->transform().position());
  w.frames(1, kStep);
  float worst = 0;
  for (std::size_t i = 0; i < posed.size(); ++i) {
    EXPECT_TRUE(m.body.bodies[i]->isKinematic());
    worst = std::max(worst, glm::distance(m.body.bodies[i]->position(), posed[i]));
  }
  EXPECT_LT(worst, 1e-4f);
}

TEST_F(RagdollTest, FallsSettlesAndHoldsTogether) {
  MinionBody m = minion({0, 1.0f, 0});
  m.body.animator->setFloat("Forward", 0.5f);
  w.frames(20, kStep);
  const float startHips = m.body.hips()->position().y;
  makeRagdoll(m);

  float fastest = 0;
  for (int i = 0; i < 300; ++i) {
    w.frames(1, kStep);
    for (physics::RigidBody* b : m.body.bodies) fastest = std::max(fastest, glm::length(b->velocity()));
  }
  EXPECT_LT(fastest, 10);  // a one-metre drop; joints add no energy
  const Vec3 hips = m.body.hips()->position();
  EXPECT_LT(hips.y, startHips - 0.5f);
  for (physics::RigidBody* b : m.body.bodies) {
    EXPECT_LT(glm::length(b->velocity()), 0.1f) << b->gameObject().name();
    EXPECT_GT(b->position().y, -0.03f) << b->gameObject().name();
    EXPECT_LT(glm::distance(b->position(), hips), 1.1f) << b->gameObject().name();
  }
  for (physics::Joint* j : m.body.root->getComponentsInChildren<physics::Joint>(true)) {
    ASSERT_TRUE(j->jointId()) << j->gameObject().name();
    EXPECT_LT(jointGap(*j), 0.02f) << j->gameObject().name();
  }
}

// Twist of `child` relative to `parent` about `axis`, in degrees.
float bend(const Transform& parent, const Transform& child, const Vec3& axis) {
  Quat q = glm::normalize(glm::inverse(parent.rotation()) * child.rotation());
  if (q.w < 0) q = -q;
  return glm::degrees(2 * std::atan2(glm::dot(Vec3(q.x, q.y, q.z), axis), q.w));
}

TEST_F(RagdollTest, KneesAndElbowsBendOnlyTheNaturalWay) {
  struct Case {
    Bone parent, child;
    Vec3 axis;  // in the upper part's frame; a positive turn about it is the natural bend
  };
  const Case cases[] = {
      {Bone::LeftUpperLeg, Bone::LeftLowerLeg, {1, 0, 0}},   // foot goes back
      {Bone::RightUpperLeg, Bone::RightLowerLeg, {1, 0, 0}},
      {Bone::LeftUpperArm, Bone::LeftLowerArm, {0, 1, 0}},   // hand comes forward
      {Bone::RightUpperArm, Bone::RightLowerArm, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    for (float sign : {1.0f, -1.0f}) {
      MinionBody m = minion({0, 3, 0});
      physics->setGravity(Vec3(0));
      w.frames(1, kStep);
      m.body.animator->setEnabled(false);
      m.body.root->getComponent<physics::CapsuleCollider>()->setEnabled(false);
      // The whole figure stays in its rest pose but the limb's lower part
      // (with the hand or foot below it).
      auto* lower = m.body.bone(c.child)->gameObject().getComponent<physics::RigidBody>();
      for (physics::RigidBody* b : m.body.bodies)
        if (b->transform().isChildOf(lower->transform()) || b == lower) b->setKinematic(false);
      for (Transform* g : m.myHands)
        if (m.body.bone(c.child)->isChildOf(*m.body.bone(Bone::Spine)) && g)
          g->gameObject().getComponent<physics::RigidBody>()->setKinematic(false);
      for (int i = 0; i < 60; ++i) {
        lower->addTorque(sign * (m.body.bone(c.parent)->rotation() * c.axis) * 0.15f);
        w.frames(1, kStep);
      }
      const float angle = bend(*m.body.bone(c.parent), *m.body.bone(c.child), c.axis);
      if (sign > 0)
        EXPECT_GT(angle, 90) << anim::shortName(c.child);
      else
        EXPECT_LT(angle, 12) << anim::shortName(c.child);
      w.scene().destroy(*m.body.root);
      w.frames(1, kStep);
      physics->setGravity(Vec3(0, -9.81f, 0));
    }
  }
}

}  // namespace
}  // namespace cf::scenes
