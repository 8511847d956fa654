// The physics world on its own: force modes, drag, freezes, motion switches,
// triggers, collisions, layers, gravity, sleep and ray casts.
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cf::physics {
namespace {

// At this step 50 steps make one second, so a loop of 100 steps below simulates two seconds.
constexpr float kDt = 0.02f;

ShapeDef box(glm::vec3 half) {
  ShapeDef s;
  s.kind = ShapeKind::Box;
  s.halfExtents = half;
  return s;
}

ShapeDef sphere(float r) {
  ShapeDef s;
  s.kind = ShapeKind::Sphere;
  s.radius = r;
  return s;
}

// With radius 0.5, a ball at rest on the ground has its centre at y = 0.5, the height several
// tests below expect. Angular drag is set to zero so that a spin changes just by what the test
// itself applies.
BodyId ball(PhysicsWorld& w, glm::vec3 at, float mass = 1, bool gravity = true) {
  BodyDef d;
  d.shapes = {sphere(0.5f)};
  d.position = at;
  d.mass = mass;
  d.useGravity = gravity;
  d.angularDrag = 0;
  return w.createBody(d);
}

// Static box whose top face lies at y = 0.
BodyId ground(PhysicsWorld& w, int layer = 0) {
  BodyDef d;
  d.motion = MotionType::Static;
  d.shapes = {box({50, 1, 50})};
  d.position = {0, -1, 0};
  d.layer = layer;
  return w.createBody(d);
}

int count(const std::vector<ContactEvent>& events, ContactKind kind) {
  int n = 0;
  for (const ContactEvent& e : events) n += e.kind == kind;
  return n;
}

void expectNear(glm::vec3 got, glm::vec3 want, float eps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// Gravity is off and the start velocity is not zero, so a mode that replaced the velocity instead
// of adding to it would show. For x, with f = 10, m = 2.5 and a 0.02 step, the gains are 0.08 for
// Force, 4 for Impulse, 10 for VelocityChange and 0.2 for Acceleration.
TEST(PhysicsWorld, ForceModesChangeVelocityByTheirFormula) {
  const float m = 2.5f;
  const glm::vec3 f(10, -4, 6);
  struct Case {
    ForceMode mode;
    glm::vec3 dv;
  } cases[] = {
      {ForceMode::Force, f * kDt / m},
      {ForceMode::Impulse, f / m},
      {ForceMode::VelocityChange, f},
      {ForceMode::Acceleration, f * kDt},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    const BodyId b = ball(w, {0, 10, 0}, m, false);
    w.setVelocity(b, {1, 2, 3});
    w.addForce(b, f, c.mode);
    w.step(kDt);
    SCOPED_TRACE(int(c.mode));
    expectNear(w.velocity(b), glm::vec3(1, 2, 3) + c.dv, 1e-5f);
    // A force acts for one step only.
    w.step(kDt);
    expectNear(w.velocity(b), glm::vec3(1, 2, 3) + c.dv, 1e-5f);
  }
}

TEST(PhysicsWorld, ForceOverOneStepAddsToGravity) {
  PhysicsWorld w;
  const BodyId b = ball(w, {0, 10, 0}, 4);
  // No mode is passed, so this also pins the default to Force: 100 * 0.02 / 4 gives 0.5 along z.
  // The gravity part, -0.1962 along y, does not depend on the mass of 4.
  w.addForce(b, {0, 0, 100});
  w.step(kDt);
  expectNear(w.velocity(b), glm::vec3(0, -9.81f * kDt, 100 * kDt / 4), 1e-5f);
}

TEST(PhysicsWorld, TorqueOverOneStepUsesTheInertia) {
  PhysicsWorld w;
  const BodyId b = ball(w, {0, 10, 0}, 2, false);
  // Here 0.4 * 2 * 0.25 = 0.2, so a torque of 3 over one step must give 3 * 0.02 / 0.2 = 0.3 rad/s
  // about y.
  const float inertia = 0.4f * 2 * 0.5f * 0.5f;  // solid ball: 2/5 m r^2
  w.addTorque(b, {0, 3, 0});
  w.step(kDt);
  EXPECT_NEAR(w.angularVelocity(b).y, 3 * kDt / inertia, 1e-4f);
}

TEST(PhysicsWorld, DragDividesVelocityEachStep) {
  PhysicsWorld w;
  const BodyId b = ball(w, {0, 10, 0}, 1, false);
  w.setDrag(b, 1);
  w.setVelocity(b, {5, 0, -2});
  w.step(kDt);
  // The tolerance is tight enough to tell dividing by 1 + drag * dt from multiplying by 1 - drag *
  // dt: 5 / 1.02 is about 4.902, while 5 * 0.98 is 4.9.
  expectNear(w.velocity(b), glm::vec3(5, 0, -2) / 1.02f, 1e-6f);
  w.step(kDt);
  expectNear(w.velocity(b), glm::vec3(5, 0, -2) / (1.02f * 1.02f), 1e-6f);
}

TEST(PhysicsWorld, AngularDragOf999BrakesASpinInOneStep) {
  PhysicsWorld w;
  const BodyId free = ball(w, {0, 10, 0}, 1, false);
  const BodyId braked = ball(w, {5, 10, 0}, 1, false);
  w.setAngularDrag(braked, 999);
  for (BodyId b : {free, braked}) w.setAngularVelocity(b, {0, 10, 0});
  w.step(kDt);
  // The divisor is 1 + 999 * 0.02 = 20.98, so 10 rad/s drops to about 0.477 after this step and to
  // about 0.023 after the next, under the 0.03 checked at the end. Dividing keeps the spin from
  // changing sign however large the drag is.
  EXPECT_NEAR(w.angularVelocity(braked).y, 10 / (1 + 999 * kDt), 1e-4f);
  // The brake already acts on the step it is in: the turn is a twentieth of a free one.
  const float freeTurn = glm::angle(w.rotation(free));
  const float brakedTurn = glm::angle(w.rotation(braked));
  EXPECT_NEAR(freeTurn, 10 * kDt, 1e-4f);
  EXPECT_LT(brakedTurn, freeTurn / 20);
  w.step(kDt);
  EXPECT_LT(std::abs(w.angularVelocity(braked).y), 0.03f);
}

TEST(PhysicsWorld, FrozenAxesIgnoreForcesAndGravity) {
  PhysicsWorld w;
  const BodyId b = ball(w, {0, 10, 0});
  // The first set of axes freezes movement, here along y, and the second freezes rotation, here
  // about all three axes. The velocity set next has a y part of 5, which must be gone as well,
  // while the impulse along the free z axis still gives 50 / 1.
  w.setFreeze(b, {false, true, false}, Axes::all());
  w.setVelocity(b, {1, 5, 0});
  w.addForce(b, {0, 100, 50}, ForceMode::Impulse);
  w.addTorque(b, {1, 1, 1}, ForceMode::Impulse);
  for (int i = 0; i < 10; ++i) w.step(kDt);
  EXPECT_FLOAT_EQ(w.position(b).y, 10);
  EXPECT_FLOAT_EQ(w.velocity(b).y, 0);
  EXPECT_NEAR(w.velocity(b).z, 50, 1e-4f);
  expectNear(w.angularVelocity(b), glm::vec3(0), 1e-6f);
  // Unfrozen, gravity takes it again.
  w.setFreeze(b, {}, {});
  w.step(kDt);
  EXPECT_LT(w.velocity(b).y, 0);
}

TEST(PhysicsWorld, KinematicToDynamicKeepsThePoseAndFalls) {
  PhysicsWorld w;
  BodyDef d;
  d.motion = MotionType::Kinematic;
  d.shapes = {sphere(0.5f)};
  d.position = {1, 5, 2};
  // The tilt is there so that a motion switch which kept the position but reset the rotation would
  // fail the angle check below.
  d.rotation = glm::angleAxis(0.7f, glm::vec3(0, 0, 1));
  const BodyId b = w.createBody(d);
  w.step(kDt);
  expectNear(w.position(b), {1, 5, 2}, 1e-6f);  // kinematic: gravity does nothing

  w.setMotion(b, MotionType::Dynamic);
  expectNear(w.position(b), {1, 5, 2}, 1e-6f);
  EXPECT_NEAR(glm::angle(w.rotation(b)), 0.7f, 1e-5f);
  w.step(kDt);
  // Exactly one step of gravity, about -0.196: the time spent kinematic must not have built up any
  // speed to be released at the switch.
  EXPECT_NEAR(w.velocity(b).y, -9.81f * kDt, 1e-5f);
  EXPECT_LT(w.position(b).y, 5);

  // With the step above this makes 21 dynamic steps, so the body falls at about 4.1 when it turns
  // kinematic. That speed must vanish, or the held position would drift.
  for (int i = 0; i < 20; ++i) w.step(kDt);
  w.setMotion(b, MotionType::Kinematic);
  const glm::vec3 held = w.position(b);
  for (int i = 0; i < 20; ++i) w.step(kDt);
  expectNear(w.position(b), held, 1e-6f);
  expectNear(w.velocity(b), glm::vec3(0), 1e-6f);
}

TEST(PhysicsWorld, KinematicMoveGivesVelocityAndPushes) {
  PhysicsWorld w;
  BodyDef d;
  d.motion = MotionType::Kinematic;
  d.shapes = {box({0.5f, 0.5f, 0.5f})};
  const BodyId pusher = w.createBody(d);
  const BodyId target = ball(w, {1.2f, 0, 0}, 1, false);
  // The target is set before each step, and the body's velocity follows from the distance covered:
  // 0.05 / 0.02 = 2.5. The box face starts at x = 0.5 and the ball's near side at 0.7, so they
  // meet around the fourth step and the rest of the loop pushes.
  for (int i = 1; i <= 30; ++i) {
    w.moveTo(pusher, {0.05f * float(i), 0, 0}, glm::quat(1, 0, 0, 0));
    w.step(kDt);
  }
  EXPECT_NEAR(w.velocity(pusher).x, 0.05f / kDt, 1e-3f);
  EXPECT_GT(w.velocity(target).x, 1.0f);  // shoved along
}

TEST(PhysicsWorld, FallingThroughATriggerEntersOnceAndExitsOnce) {
  PhysicsWorld w;
  BodyDef t;
  t.motion = MotionType::Static;
  t.trigger = true;
  t.shapes = {box({2, 1, 2})};
  t.position = {0, 5, 0};
  const BodyId trigger = w.createBody(t);
  const BodyId b = ball(w, {0, 10, 0});
  int enters = 0, exits = 0;
  // The ball overlaps the trigger while its centre falls from 6.5 to 3.5, some fifteen steps.
  // Events are read after each step and summed, so the totals of one hold only if staying inside
  // raises no further enter and an event is not handed out again on later steps.
  for (int i = 0; i < 100; ++i) {
    w.step(kDt);
    for (const ContactEvent& e : w.events()) {
      const bool ours = (e.a.body == b && e.b.body == trigger) || (e.a.body == trigger && e.b.body == b);
      EXPECT_TRUE(ours);
      enters += e.kind == ContactKind::TriggerEnter;
      exits += e.kind == ContactKind::TriggerExit;
      EXPECT_NE(e.kind, ContactKind::CollisionEnter);
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_LT(w.position(b).y, 0);  // a trigger stops nothing
}

TEST(PhysicsWorld, KinematicBodyEntersAStaticTrigger) {
  PhysicsWorld w;
  BodyDef t;
  t.motion = MotionType::Static;
  t.trigger = true;
  t.shapes = {box({1, 1, 1})};
  w.createBody(t);
  BodyDef k;
  k.motion = MotionType::Kinematic;
  k.shapes = {sphere(0.25f)};
  k.position = {-3, 0, 0};
  const BodyId part = w.createBody(k);
  int enters = 0;
  // Neither body is dynamic, yet the overlap must be reported. The sphere travels from x = -3 to
  // 2.9, touching the box from about -1.25 to 1.25, so it goes all the way through and the enter
  // must still come once.
  for (int i = 0; i < 60; ++i) {
    w.moveTo(part, {-3 + 0.1f * float(i), 0, 0}, glm::quat(1, 0, 0, 0));
    w.step(kDt);
    enters += count(w.events(), ContactKind::TriggerEnter);
  }
  EXPECT_EQ(enters, 1);
}

TEST(PhysicsWorld, CollisionEnterOnceWithAPointOnTheSurface) {
  PhysicsWorld w;
  const BodyId floor = ground(w);
  const BodyId b = ball(w, {0.3f, 3, -0.2f});
  std::vector<ContactEvent> enters;
  for (int i = 0; i < 250; ++i) {  // falls, lands, rests and falls asleep
    w.step(kDt);
    for (const ContactEvent& e : w.events())
      if (e.kind == ContactKind::CollisionEnter) enters.push_back(e);
  }
  // Fatal, because the code below reads the first element; the same holds for the points check. A
  // count of one also means that resting and falling asleep on the ground raise no second enter.
  ASSERT_EQ(enters.size(), 1u);
  const ContactEvent& e = enters[0];
  ASSERT_FALSE(e.points.empty());
  const bool ballIsA = e.a.body == b;
  EXPECT_EQ(ballIsA ? e.b.body : e.a.body, floor);
  const ContactPoint& p = e.points[0];
  // Which body is a and which is b is left open. The point field lies on b's surface and pointOnA
  // on a's, so the choice here picks the ground's side in either order.
  const glm::vec3 onGround = ballIsA ? p.point : p.pointOnA;
  EXPECT_NEAR(onGround.y, 0, 1e-3f);
  EXPECT_NEAR(onGround.x, 0.3f, 0.01f);
  EXPECT_NEAR(onGround.z, -0.2f, 0.01f);
  EXPECT_LT(p.separation, 0);
  // The normal points from b to a.
  EXPECT_NEAR(p.normal.y, ballIsA ? 1 : -1, 1e-3f);
  EXPECT_NEAR(w.position(b).y, 0.5f, 0.05f);
  EXPECT_TRUE(w.sleeping(b));
}

TEST(PhysicsWorld, ForceWakesASleepingBody) {
  PhysicsWorld w;
  ground(w);
  const BodyId b = ball(w, {0, 0.5f, 0});
  // Four seconds at rest let the ball fall asleep, which the next check requires before the force
  // can prove anything.
  for (int i = 0; i < 200; ++i) w.step(kDt);
  ASSERT_TRUE(w.sleeping(b));
  w.addForce(b, {0, 0, 1});  // tiny: below the sleep speed
  w.step(kDt);
  EXPECT_FALSE(w.sleeping(b));
  EXPECT_GT(w.velocity(b).z, 0);
}

TEST(PhysicsWorld, LayersThatDoNotCollidePassThrough) {
  PhysicsWorld w;
  ground(w, 3);
  const BodyId b = ball(w, {0, 2, 0});
  w.setLayer(b, 18);
  w.setLayersCollide(3, 18, false);
  // Asked with the layers swapped, since the setting must hold in both directions.
  EXPECT_FALSE(w.layers().collides(18, 3));
  for (int i = 0; i < 60; ++i) w.step(kDt);
  EXPECT_LT(w.position(b).y, -1);

  // Put back on a colliding layer, it rests on the ground again.
  w.teleport(b, {0, 2, 0}, glm::quat(1, 0, 0, 0));
  // After 60 steps of falling the ball moves down at about 11.8, so the speed is cleared to let
  // the second drop start from rest.
  w.setVelocity(b, glm::vec3(0));
  w.setLayer(b, 4);
  for (int i = 0; i < 100; ++i) w.step(kDt);
  EXPECT_NEAR(w.position(b).y, 0.5f, 0.05f);
}

// A pair rule decides over the layers, from the step after it is set even for
// a pair already touching, and goes with its body.
TEST(PhysicsWorld, PairRulesOverruleTheLayersAtOnceAndGoWithTheirBody) {
  PhysicsWorld w;
  const BodyId floor = ground(w, 3);
  BodyId b = ball(w, {0, 0.5f, 0});
  for (int i = 0; i < 20; ++i) w.step(kDt);
  ASSERT_NEAR(w.position(b).y, 0.5f, 0.05f) << "resting on the ground";
  w.setPairRule(b, floor, PairRule::Ignore);
  // Set as (b, floor) and read as (floor, b): a rule belongs to the pair, whatever the order of
  // the arguments.
  EXPECT_EQ(w.pairRule(floor, b), PairRule::Ignore);
  for (int i = 0; i < 60; ++i) w.step(kDt);
  EXPECT_LT(w.position(b).y, -1) << "ignored: it falls through the touching ground";

  // Layers that pass through, a rule that collides: it lands. The rule is
  // set while the ball already sinks into the ground's box.
  w.setLayersCollide(3, 18, false);
  w.setLayer(b, 18);
  w.setPairRule(b, floor, PairRule::ByLayers);
  w.teleport(b, {0, 0.45f, 0}, glm::quat(1, 0, 0, 0));
  w.setVelocity(b, glm::vec3(0));
  // At height 0.45 the ball already overlaps the ground by 0.05. This step runs with the layers
  // still letting it through, so the rule below meets an overlapping pair that is not being held
  // apart.
  w.step(kDt);
  w.setPairRule(b, floor, PairRule::Collide);
  for (int i = 0; i < 100; ++i) w.step(kDt);
  EXPECT_NEAR(w.position(b).y, 0.5f, 0.05f);

  // Cleared, the layers decide again; a new body in the freed slot starts with no rule.
  w.clearPairRules(b);
  EXPECT_EQ(w.pairRule(b, floor), PairRule::ByLayers);
  // Set again so that the body is destroyed while it has a rule. The new ball goes on layer 18
  // too, so a rule left behind in the slot would stop it at the ground instead of letting it fall
  // past -1.
  w.setPairRule(b, floor, PairRule::Collide);
  w.destroyBody(b);
  b = ball(w, {0, 2, 0});
  w.setLayer(b, 18);
  EXPECT_EQ(w.pairRule(b, floor), PairRule::ByLayers);
  for (int i = 0; i < 60; ++i) w.step(kDt);
  EXPECT_LT(w.position(b).y, -1);
}

TEST(PhysicsWorld, GravityChangeReachesSleepingBodies) {
  PhysicsWorld w;
  const BodyId b = ball(w, {0, 10, 0});
  w.sleep(b);
  // Gravity changes while the body sleeps. After waking, one step must give 5 * 0.02 = 0.1 along z
  // and nothing along y, so no trace of the old gravity may remain.
  w.setGravity({0, 0, 5});
  EXPECT_EQ(w.gravity(), glm::vec3(0, 0, 5));
  w.wakeUp(b);
  w.step(kDt);
  expectNear(w.velocity(b), glm::vec3(0, 0, 5 * kDt), 1e-6f);
}

TEST(PhysicsWorld, RaycastFindsTheNearestShapeOnAdmittedLayers) {
  PhysicsWorld w;
  const BodyId floor = ground(w, 0);
  const BodyId b = ball(w, {0, 3, 0});
  w.setLayer(b, 5);
  // No step has run yet, so rays must see bodies as soon as they are created and their layers are
  // set. The ball's top is at 3 + 0.5, hence a distance of 10 - 3.5 = 6.5.
  auto hit = w.raycast({0, 10, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape.body, b);
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-4f);

  // Bit n of the mask admits layer n. Clearing bit 5 hides the ball, and the ray goes on to the
  // ground behind it.
  hit = w.raycast({0, 10, 0}, {0, -1, 0}, 100, ~(1u << 5));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->shape.body, floor);
  EXPECT_NEAR(hit->point.y, 0, 1e-3f);

  EXPECT_FALSE(w.raycast({0, 10, 0}, {0, 1, 0}, 100));
  // A ray of length 5 ends at y = 5, short of the ball's top at 3.5.
  EXPECT_FALSE(w.raycast({0, 10, 0}, {0, -1, 0}, 5));
}

TEST(PhysicsWorld, DestroyedHandlesGoStaleAndSlotsAreReused) {
  PhysicsWorld w;
  const BodyId a = ball(w, {0, 0, 0});
  w.destroyBody(a);
  EXPECT_FALSE(w.valid(a));
  const BodyId b = ball(w, {0, 0, 0});
  // The index is reused, so the generation is what keeps the old handle from naming the new body.
  EXPECT_EQ(b.index, a.index);
  EXPECT_NE(b.generation, a.generation);
  EXPECT_TRUE(w.valid(b));
  EXPECT_EQ(w.bodyCount(), 1u);
}

TEST(PhysicsWorld, CompoundShapesReportWhichShapeTouched) {
  PhysicsWorld w;
  ground(w);
  BodyDef d;
  ShapeDef left = sphere(0.25f), right = sphere(0.25f);
  left.center = {-1, 0, 0};
  right.center = {1, 0.5f, 0};  // the left one lands first
  // The position in this list is the shape index that contacts report: left is 0, right is 1.
  // Their undersides start at 0.75 and 1.25, so left touches first and the body then tips over
  // onto right.
  d.shapes = {left, right};
  d.position = {0, 1, 0};
  const BodyId b = w.createBody(d);
  std::vector<std::uint32_t> touched;
  for (int i = 0; i < 100; ++i) {
    w.step(kDt);
    for (const ContactEvent& e : w.events())
      if (e.kind == ContactKind::CollisionEnter) touched.push_back(e.a.body == b ? e.a.shape : e.b.shape);
  }
  // At least two rather than exactly two, since a shape that bounces may enter again; the order of
  // the first two is what counts.
  ASSERT_GE(touched.size(), 2u);
  EXPECT_EQ(touched[0], 0u);
  EXPECT_EQ(touched[1], 1u);
}

}  // namespace
}  // namespace cf::physics
