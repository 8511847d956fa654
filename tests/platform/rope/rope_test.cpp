// The particle rope as the hero uses it: built from spawn points when
// activated, holding a body at its end (a pendulum), and connections that are
// switched and re-pointed at run time.
#include "platform/rope/rope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/rope/rope_connection.h"
#include "support/test_world.h"

namespace cf::rope {
namespace {

constexpr float kStep = 0.02f;
constexpr float kPi = 3.14159265f;

struct RopeScene : test::TestWorld {
  explicit RopeScene(const physics::WorldSettings& settings = {})
      : physics(physics::PhysicsSystem::install(world, settings)) {}
  physics::PhysicsSystem& physics;
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(kStep);
  }

  // A rope hanging from `top` to `bottom` (world points), its first end held by
  // an object with no body.
  Rope& hang(const std::string& name, Vec3 top, Vec3 bottom) {
    GameObject& o = scene().createObject(name);
    o.setActive(false);
    o.transform().setPosition(top);
    Rope& r = o.addComponent<Rope>(std::vector<Vec3>{Vec3(0), bottom - top});
    GameObject& holder = scene().createObject(name + "Holder");
    holder.transform().setPosition(top);
    auto& c = holder.addComponent<RopeConnection>();
    c.setEnd(RopeConnection::End::First);
    c.setRope(&r);
    o.setActive(true);
    return r;
  }

  GameObject& bob(Vec3 at, Rope* rope) {
    GameObject& b = scene().createObject("Bob");
    b.transform().setPosition(at);
    b.addComponent<physics::SphereCollider>(0.1f);
    b.addComponent<physics::RigidBody>().setAngularDrag(0);
    auto& c = b.addComponent<RopeConnection>();
    c.setRope(rope);  // the last end by default
    return b;
  }
};

TEST(Rope, PendulumOnATenMetreRopeSwingsWithTheSimplePeriod) {
  RopeScene s;
  const float L = 10, g = 9.81f, start = 10 * kPi / 180;
  const Vec3 top(0, 20, 0);
  const Vec3 end = top + Vec3(L * std::sin(start), -L * std::cos(start), 0);
  Rope& r = s.hang("ManRope1", top, end);
  GameObject& b = s.bob(end, &r);

  std::vector<float> crossings;  // times the bob passes under the top going left
  float prevX = b.transform().position().x, farthest = 0, midX = 0;
  bool midFollowed = true;
  for (int i = 1; i <= 1500; ++i) {  // 30 s, several periods
    s.steps(1);
    const Vec3 p = b.transform().position();
    if (prevX > 0 && p.x <= 0) crossings.push_back(float(i) * kStep);
    prevX = p.x;
    farthest = std::max(farthest, glm::distance(p, top));
    // The rope swings with the body: its middle is on the body's side when the body is far out.
    midX = r.points()[r.points().size() / 2].x;
    if (std::abs(p.x) > 1.0f && midX * p.x < 0) midFollowed = false;
  }
  ASSERT_GE(crossings.size(), 3u);
  const float period = (crossings.back() - crossings.front()) / float(crossings.size() - 1);
  const float expected = 2 * kPi * std::sqrt(L / g);
  EXPECT_NEAR(period, expected, 0.1f * expected);
  EXPECT_LT(farthest, L * 1.03f);  // it carries the weight without stretching away
  EXPECT_TRUE(midFollowed);
  EXPECT_GT(
      std::abs(b.transform().position().x) + std::abs(b.getComponent<physics::RigidBody>()->velocity().x),
      0.1f);
}

TEST(Rope, BuiltFromItsSpawnPointsEachTimeItIsActivated) {
  RopeScene s;
  GameObject& o = s.scene().createObject("ManRope3");
  o.transform().setPosition({1, 30, -2});
  Rope& r = o.addComponent<Rope>(std::vector<Vec3>{Vec3(0), Vec3(0, -10, 0)});
  ASSERT_TRUE(r.built());
  EXPECT_NEAR(r.restLength(), 10, 1e-3f);
  EXPECT_EQ(r.points().front(), Vec3(1, 30, -2));
  EXPECT_NEAR(glm::distance(r.points().back(), Vec3(1, 20, -2)), 0, 1e-4f);
  EXPECT_EQ(r.points().size(), 21u);  // two particles per unit

  o.setActive(false);
  EXPECT_FALSE(r.built());
  EXPECT_TRUE(r.points().empty());
  // Lengthen as the hero set-up does: move spawn point 1, then activate.
  r.spawnPoints()[1] += Vec3(-0.069f, -3 - 2.5f, 0.205f);
  o.setActive(true);
  EXPECT_NEAR(r.restLength(), glm::length(Vec3(-0.069f, -15.5f, 0.205f)), 1e-3f);
  EXPECT_NEAR(glm::distance(r.points().back(), Vec3(1 - 0.069f, 14.5f, -2 + 0.205f)), 0, 1e-4f);
}

TEST(Rope, FewerThanTwoDistinctSpawnPointsLeaveItUnbuilt) {
  RopeScene s;
  Rope& r = s.scene().createObject("Bad").addComponent<Rope>(std::vector<Vec3>{Vec3(1), Vec3(1)});
  EXPECT_FALSE(r.built());
  EXPECT_TRUE(r.points().empty());
  s.steps(2);  // and the world steps on
}

TEST(Rope, MaterialColourIsPerRopeAndCopiesWithIt) {
  RopeScene s;
  GameObject& tpl = s.scene().createTemplate("RigTemplate");
  Rope& original = tpl.addComponent<Rope>(std::vector<Vec3>{Vec3(0), Vec3(0, -5, 0)});
  original.material().color = Color(0.2f, 0.4f, 0.6f, 1);
  GameObject& copy = s.scene().instantiate(tpl);
  Rope& r = *copy.getComponent<Rope>();
  EXPECT_EQ(r.material().color, Color(0.2f, 0.4f, 0.6f, 1));
  r.material().color = Color::white();
  EXPECT_EQ(original.material().color, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_TRUE(r.built());
  EXPECT_FALSE(original.built());
}

TEST(RopeConnection, DisablingLetsTheBodyFallAndEnablingTiesItAgain) {
  RopeScene s;
  Rope& r = s.hang("ManRope1", {0, 20, 0}, {0, 15, 0});
  GameObject& b = s.bob({0, 15, 0}, &r);
  RopeConnection& c = *b.getComponent<RopeConnection>();
  s.steps(50);
  EXPECT_TRUE(c.attached());
  EXPECT_NEAR(b.transform().position().y, 15, 0.1f);

  c.setEnabled(false);
  EXPECT_FALSE(c.attached());
  s.steps(50);  // a second of free fall: about 4.9 down
  EXPECT_LT(b.transform().position().y, 11);

  // Put it back at the rope's end and tie it again: it hangs there.
  b.transform().setPosition(r.points().back());
  b.getComponent<physics::RigidBody>()->setVelocity(Vec3(0));
  c.setEnabled(true);
  s.steps(100);
  EXPECT_TRUE(c.attached());
  EXPECT_GT(b.transform().position().y, 14.5f);
}

TEST(RopeConnection, PointedAtAnotherRopeMovesToIt) {
  RopeScene s;
  Rope& first = s.hang("ManRope1", {0, 20, 0}, {0, 15, 0});
  Rope& second = s.hang("ManRope2", {2, 20, 0}, {2, 15, 0});
  GameObject& b = s.bob({0, 15, 0}, &first);
  s.steps(20);
  b.getComponent<RopeConnection>()->setRope(&second);
  float farthest = 0, sumX = 0;
  for (int i = 0; i < 300; ++i) {
    s.steps(1);
    farthest = std::max(farthest, glm::distance(b.transform().position(), Vec3(2, 20, 0)));
    sumX += b.transform().position().x;
  }
  // The body swings under the second rope now, held at its length.
  EXPECT_LT(farthest, 5.6f);
  EXPECT_NEAR(sumX / 300, 2, 0.5f);
  // The first rope's end hangs free, straight under its top.
  EXPECT_NEAR(first.points().back().x, 0, 0.05f);
  EXPECT_NEAR(first.points().back().y, 15, 0.1f);
}

TEST(RopeConnection, AnEndHeldByABodylessObjectFollowsIt) {
  RopeScene s;
  Rope& r = s.hang("ManRope1", {0, 20, 0}, {0, 15, 0});
  GameObject& holder = *s.scene().find("ManRope1Holder");
  for (int i = 0; i < 50; ++i) {
    holder.transform().setPosition({0.04f * float(i), 20, 0});
    s.steps(1);
  }
  EXPECT_NEAR(glm::distance(r.points().front(), Vec3(1.96f, 20, 0)), 0, 1e-3f);
}

// Where a heap of balls lies after tumbling onto a floor, with or without a
// rope swinging through it first: a look must not change how the game plays.
std::vector<Vec3> heapAfterTumble(bool withRope, int ropeIterations) {
  RopeScene s;
  GameObject& floor = s.scene().createObject("Floor");
  floor.addComponent<physics::BoxCollider>(Vec3(20, 1, 20));
  floor.addComponent<physics::RigidBody>().setKinematic(true);
  if (withRope) {
    Rope& r = s.hang("ManRope1", {0, 12, 0}, {6, 12, 0});
    r.iterations = ropeIterations;
    r.reinitialise();
  }
  std::vector<GameObject*> balls;
  for (int i = 0; i < 24; ++i) {
    GameObject& b = s.scene().createObject("Ball");
    b.transform().setPosition({0.3f * float(i % 5), 2 + 0.9f * float(i), 0.2f * float(i % 3)});
    b.addComponent<physics::SphereCollider>(0.4f);
    b.addComponent<physics::RigidBody>();
    balls.push_back(&b);
  }
  s.steps(150);
  std::vector<Vec3> at;
  for (GameObject* b : balls) at.push_back(b->transform().position());
  return at;
}

TEST(Rope, OneThatCollidesWithNothingLeavesTheBodiesAsTheyWere) {
  const std::vector<Vec3> without = heapAfterTumble(false, 40);
  for (int iterations : {40, 5}) {
    const std::vector<Vec3> with = heapAfterTumble(true, iterations);
    ASSERT_EQ(with.size(), without.size());
    for (std::size_t i = 0; i < with.size(); ++i)
      EXPECT_EQ(with[i], without[i]) << "ball " << i << " with a rope of " << iterations << " passes";
  }
}

TEST(Rope, AWorldThatDrawsNothingStepsOnlyTheRopesThatPullABody) {
  physics::WorldSettings headless;
  headless.stepLookOnlyRopes = false;
  RopeScene s(headless);
  // Both laid out sideways: stepped, either would swing down.
  Rope& shown = s.hang("ManRope1", {0, 20, 0}, {5, 20, 0});
  Rope& pulling = s.hang("ManRope2", {10, 20, 0}, {15, 20, 0});
  GameObject& b = s.bob({15, 20, 0}, &pulling);
  const std::vector<Vec3> laid = shown.points();
  s.steps(50);
  EXPECT_EQ(shown.points(), laid);
  EXPECT_LT(b.transform().position().y, 17);
  EXPECT_LT(glm::distance(pulling.points().back(), b.transform().position()), 0.1f);
  EXPECT_LT(glm::distance(b.transform().position(), Vec3(10, 20, 0)), 5.6f);
}

}  // namespace
}  // namespace cf::rope
