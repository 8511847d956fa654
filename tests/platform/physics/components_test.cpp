// Rigid bodies, colliders and joints as components in a running world: pose
// sync both ways, kinematic switches, events to behaviours, changes made in
// callbacks, template copies and layers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

namespace cf::physics {
namespace {

constexpr float kStep = 0.02f;  // one frame of this length is exactly one fixed step

// Records what reaches the behaviours of its object.
class Probe : public BehaviourOf<Probe> {
 public:
  std::vector<std::string> triggers, exits, collisions;
  std::vector<Collision> hits;
  std::function<void(Collider&)> onTrigger;
  std::function<void(const Collision&)> onHit;
  std::function<void()> onFixed;
  void fixedUpdate() override {
    if (onFixed) onFixed();
  }
  void onTriggerEnter(Collider& other) override {
    triggers.push_back(other.name());
    if (onTrigger) onTrigger(other);
  }
  void onTriggerExit(Collider& other) override { exits.push_back(other.name()); }
  void onCollisionEnter(const Collision& c) override {
    collisions.push_back(c.gameObject->name());
    hits.push_back(c);
    if (onHit) onHit(c);
  }
};

struct PhysicsScene : test::TestWorld {
  PhysicsSystem& physics = PhysicsSystem::install(world);

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(kStep);
  }
  GameObject& ground() {
    GameObject& g = scene().createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider>(Vec3(100, 1, 100));
    return g;
  }
  // A hand's grab point: a small kinematic body that joints hang from.
  GameObject& grip(Vec3 at) {
    GameObject& g = scene().createObject("HandR");
    g.transform().setPosition(at);
    g.addComponent<SphereCollider>(0.1f);
    g.addComponent<RigidBody>().setKinematic(true);
    return g;
  }
  GameObject& ball(const std::string& name, Vec3 at, Transform* parent = nullptr) {
    GameObject& o = scene().createObject(name, parent);
    o.transform().setPosition(at);
    o.addComponent<SphereCollider>(0.5f);
    o.addComponent<RigidBody>();
    return o;
  }
};

TEST(RigidBodyComponent, DynamicBodyWritesItsObjectsWorldPose) {
  PhysicsScene s;
  GameObject& b = s.ball("Ball", {0, 10, 0});
  s.steps(50);
  const float y = b.transform().position().y;
  EXPECT_NEAR(y, 10 - 0.5f * 9.81f * 1.0f, 0.15f);  // one second of fall
  EXPECT_EQ(b.transform().position(), b.getComponent<RigidBody>()->position());
}

TEST(RigidBodyComponent, ChildBodiesMoveIndependentlyOfTheirParents) {
  PhysicsScene s;
  GameObject& parent = s.ball("Parent", {0, 10, 0});
  GameObject& child = s.ball("Child", {3, 10, 0}, &parent.transform());
  parent.getComponent<RigidBody>()->setUseGravity(false);
  s.steps(50);
  EXPECT_NEAR(parent.transform().position().y, 10, 1e-4f);
  EXPECT_LT(child.transform().position().y, 6);

  // And the other way round: a falling parent leaves a floating child where it is.
  PhysicsScene t;
  GameObject& p2 = t.ball("Parent", {0, 10, 0});
  GameObject& c2 = t.ball("Child", {3, 10, 0}, &p2.transform());
  c2.getComponent<RigidBody>()->setUseGravity(false);
  t.steps(50);
  EXPECT_LT(p2.transform().position().y, 6);
  EXPECT_NEAR(c2.transform().position().y, 10, 1e-4f);
  EXPECT_NEAR(c2.transform().position().x, 3, 1e-4f);
}

TEST(RigidBodyComponent, MovingTheObjectCarriesTheBodyAndKeepsItsVelocity) {
  PhysicsScene s;
  GameObject& root = s.scene().createObject("Minion");
  GameObject& b = s.ball("mixamorig:Hips", {0, 10, 0}, &root.transform());
  RigidBody& rb = *b.getComponent<RigidBody>();
  rb.setUseGravity(false);
  rb.setVelocity({0, 0, 2});
  s.steps(10);
  root.transform().setPosition({5, 0, 0});  // game code moves the whole figure
  s.steps(1);
  EXPECT_NEAR(b.transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(b.transform().position().z, 2 * 11 * kStep, 1e-3f);
  EXPECT_NEAR(rb.velocity().z, 2, 1e-5f);
}

TEST(RigidBodyComponent, ForceInFixedUpdateChangesVelocityByFdtOverM) {
  PhysicsScene s;
  GameObject& b = s.ball("Ball", {0, 10, 0});
  RigidBody& rb = *b.getComponent<RigidBody>();
  rb.setMass(3);
  rb.setUseGravity(false);
  Probe& probe = b.addComponent<Probe>();
  int calls = 0;
  probe.onFixed = [&] {
    if (calls++ == 1) rb.addForce({0, 0, 30});
  };
  s.steps(3);
  EXPECT_NEAR(rb.velocity().z, 30 * kStep / 3, 1e-6f);
}

TEST(RigidBodyComponent, RelativeForceAndTorqueUseTheBodysOwnAxes) {
  PhysicsScene s;
  GameObject& b = s.ball("mixamorig:Hips", {0, 10, 0});
  b.transform().setRotation(quatFromEuler({0, 90, 0}));  // own right (+x) is world -z
  RigidBody& rb = *b.getComponent<RigidBody>();
  rb.setUseGravity(false);
  rb.setAngularDrag(0);
  s.steps(1);
  rb.addRelativeTorque({2, 0, 0}, ForceMode::VelocityChange);
  rb.addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);  // own forward is world +x
  s.steps(1);
  EXPECT_NEAR(rb.angularVelocity().z, -2, 1e-4f);
  EXPECT_NEAR(rb.angularVelocity().x, 0, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4f);
}

TEST(RigidBodyComponent, KinematicFollowsItsObjectAndPushes) {
  PhysicsScene s;
  GameObject& pusher = s.scene().createObject("Pusher");
  pusher.addComponent<BoxCollider>(Vec3(1));
  RigidBody& prb = pusher.addComponent<RigidBody>();
  prb.setKinematic(true);
  GameObject& target = s.ball("Target", {1.3f, 0, 0});
  target.getComponent<RigidBody>()->setUseGravity(false);
  for (int i = 1; i <= 30; ++i) {
    pusher.transform().setPosition({0.05f * float(i), 0, 0});  // as an animation would
    s.steps(1);
  }
  EXPECT_NEAR(prb.velocity().x, 0.05f / kStep, 1e-3f);
  EXPECT_NEAR(pusher.transform().position().x, 1.5f, 1e-5f);
  EXPECT_GT(target.getComponent<RigidBody>()->velocity().x, 1.0f);
}

TEST(RigidBodyComponent, KinematicSwitchKeepsTheObjectsPose) {
  PhysicsScene s;
  GameObject& b = s.ball("Ball", {0, 10, 0});
  RigidBody& rb = *b.getComponent<RigidBody>();
  rb.setKinematic(true);
  s.steps(5);
  EXPECT_EQ(b.transform().position(), Vec3(0, 10, 0));
  // Animated somewhere between steps, then let go: it falls from there.
  b.transform().setPosition({2, 8, 0});
  rb.setKinematic(false);
  EXPECT_EQ(rb.position(), Vec3(2, 8, 0));
  s.steps(1);
  EXPECT_NEAR(b.transform().position().x, 2, 1e-5f);
  EXPECT_LT(b.transform().position().y, 8);
  EXPECT_NEAR(rb.velocity().y, -9.81f * kStep, 1e-5f);
  s.steps(20);
  rb.setKinematic(true);
  const Vec3 held = b.transform().position();
  s.steps(20);
  EXPECT_EQ(b.transform().position(), held);
}

TEST(RigidBodyComponent, PhysicsMoveTakesAKinematicBodyThereOverOneStep) {
  PhysicsScene s;
  GameObject& hand = s.ball("lefthand", {0, 0, 0});
  RigidBody& rb = *hand.getComponent<RigidBody>();
  rb.setKinematic(true);
  s.steps(1);
  rb.movePosition({1, 2, 0});
  rb.moveRotation(quatFromEuler({0, 90, 0}));
  EXPECT_EQ(hand.transform().position(), Vec3(0));  // the object follows with the step
  s.steps(1);
  EXPECT_NEAR(glm::distance(hand.transform().position(), Vec3(1, 2, 0)), 0, 1e-5f);
  EXPECT_NEAR(angleBetween(hand.transform().rotation(), quatFromEuler({0, 90, 0})), 0, 0.01f);
  EXPECT_NEAR(rb.velocity().y, 2 / kStep, 1e-2f);
}

// A walking figure's parts leave the simulation away from anything they could
// touch: nothing collides with them or finds them by ray, and their joints
// wait. Back in, a part starts where its animation has put it, at rest.
TEST(RigidBodyComponent, ABodyOutOfTheSimulationIsPassedThroughAndComesBackWhereItsObjectIs) {
  PhysicsScene s;
  GameObject& shelf = s.scene().createObject("Shelf");
  shelf.addComponent<BoxCollider>(Vec3(4, 0.2f, 4));
  RigidBody& srb = shelf.addComponent<RigidBody>();
  srb.setKinematic(true);
  GameObject& hand = s.ball("lefthand", {1.5f, -1, 0});
  FixedJoint& grip = shelf.addComponent<FixedJoint>();
  grip.setConnectedBody(hand.getComponent<RigidBody>());
  GameObject& ball = s.ball("Ball", {0, 2, 0});
  s.steps(1);
  srb.setSimulated(false);
  EXPECT_FALSE(s.physics.raycast({0, 1, 0}, {0, -1, 0}, 2)) << "rays miss it";
  s.steps(40);
  EXPECT_LT(ball.transform().position().y, -0.5f) << "the ball fell through";
  // Moved while out (as an animation moves a walking part), then back in.
  shelf.transform().setPosition({10, 0, 0});
  srb.setSimulated(true);
  EXPECT_EQ(srb.position(), Vec3(10, 0, 0));
  s.steps(1);
  EXPECT_NEAR(glm::length(srb.velocity()), 0, 1e-4f) << "the move while out is no velocity";
  const auto hit = s.physics.raycast({10, 1, 0}, {0, -1, 0}, 2);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, &srb);
  s.steps(50);
  EXPECT_NEAR(hand.transform().position().x, 11.5f, 0.05f) << "the joint holds again";
  EXPECT_NEAR(hand.transform().position().y, -1, 0.05f);
  srb.setSimulated(false);
  srb.setKinematic(false);
  EXPECT_TRUE(srb.simulated()) << "a dynamic body is never kept out";
}

// A joint between two posed bodies waits out of the solver; it holds as soon as
// one of them is let go, as a walking figure's joints hold when it turns rag doll.
TEST(JointComponents, AJointBetweenKinematicBodiesHoldsOnceOneTurnsDynamic) {
  PhysicsScene s;
  GameObject& grip = s.grip({0, 10, 0});
  GameObject& hand = s.ball("lefthand", {0, 9, 0});
  RigidBody& hrb = *hand.getComponent<RigidBody>();
  hrb.setKinematic(true);
  grip.addComponent<FixedJoint>().setConnectedBody(&hrb);
  s.steps(10);
  hrb.setKinematic(false);
  s.steps(50);
  EXPECT_NEAR(hand.transform().position().y, 9, 0.01f) << "held, not fallen";
}

TEST(ColliderComponent, TriggerEnterReachesTheColliderAndTheBodyObjectsOnce) {
  PhysicsScene s;
  GameObject& water = s.scene().createObject("Placeholder");
  water.transform().setPosition({0, 0, 0});
  water.addComponent<BoxCollider>(Vec3(10, 1, 10)).setTrigger(true);
  Probe& waterProbe = water.addComponent<Probe>();

  GameObject& minion = s.scene().createObject("Minion");
  minion.transform().setPosition({0, 5, 0});
  minion.addComponent<RigidBody>();
  Probe& bodyProbe = minion.addComponent<Probe>();
  GameObject& bone = s.scene().createObject("mixamorig:Spine", &minion.transform());
  bone.addComponent<CapsuleCollider>(0.2f, 1.0f);
  Probe& boneProbe = bone.addComponent<Probe>();
  ASSERT_EQ(bone.getComponent<CapsuleCollider>()->attachedRigidbody(), minion.getComponent<RigidBody>());

  s.steps(150);
  EXPECT_EQ(waterProbe.triggers, std::vector<std::string>{"mixamorig:Spine"});
  EXPECT_EQ(boneProbe.triggers, std::vector<std::string>{"Placeholder"});
  EXPECT_EQ(bodyProbe.triggers, std::vector<std::string>{"Placeholder"});
  EXPECT_EQ(waterProbe.exits, std::vector<std::string>{"mixamorig:Spine"});
  EXPECT_TRUE(waterProbe.collisions.empty());
}

TEST(ColliderComponent, CollisionEnterNamesTheOtherSideWithPointsOnItsSurface) {
  PhysicsScene s;
  GameObject& g = s.ground();
  Probe& groundProbe = g.addComponent<Probe>();
  GameObject& b = s.ball("mixamorig:Hips", {1, 3, 2});
  Probe& ballProbe = b.addComponent<Probe>();
  s.steps(150);
  ASSERT_EQ(ballProbe.hits.size(), 1u);
  ASSERT_EQ(groundProbe.hits.size(), 1u);
  const Collision& mine = ballProbe.hits[0];
  EXPECT_EQ(mine.gameObject.get(), &g);
  EXPECT_EQ(mine.collider.get(), g.getComponent<BoxCollider>());
  EXPECT_FALSE(mine.rigidbody);  // the ground has no body
  EXPECT_EQ(mine.transform(), &g.transform());
  ASSERT_FALSE(mine.contacts.empty());
  EXPECT_NEAR(mine.contacts[0].point.y, 0, 1e-3f);  // on the ground's top face
  EXPECT_NEAR(mine.contacts[0].point.x, 1, 0.01f);
  EXPECT_NEAR(mine.contacts[0].normal.y, 1, 1e-3f);  // pushes the ball up

  const Collision& theirs = groundProbe.hits[0];
  EXPECT_EQ(theirs.rigidbody.get(), b.getComponent<RigidBody>());
  EXPECT_EQ(theirs.gameObject->name(), "mixamorig:Hips");
  EXPECT_NEAR(theirs.contacts[0].normal.y, -1, 1e-3f);
}

TEST(ColliderComponent, ChangesMadeInCallbacksAreSafe) {
  PhysicsScene s;
  GameObject& pad = s.scene().createObject("Trampoline");
  pad.addComponent<BoxCollider>(Vec3(10, 1, 10)).setTrigger(true);
  Probe& probe = pad.addComponent<Probe>();
  std::vector<GameObject*> balls;
  for (int i = 0; i < 3; ++i) balls.push_back(&s.ball("mixamo" + std::to_string(i), {float(i), 3, 0}));
  // The first entry disables every collider (its own and the others'), drops a
  // new body in and destroys an object: the other entries of that step are not delivered.
  probe.onTrigger = [&](Collider&) {
    for (GameObject* b : balls) b->getComponent<SphereCollider>()->setEnabled(false);
    s.ball("Late", {0, 10, 0});
    s.scene().destroy(*balls[2]);
  };
  s.steps(100);
  EXPECT_EQ(probe.triggers.size(), 1u);
  // The bodies without colliders still fall; the late body came to life.
  EXPECT_LT(balls[0]->transform().position().y, -5);
  EXPECT_NE(s.scene().find("Late"), nullptr);
  EXPECT_FALSE(s.scene().find("mixamo2"));
}

TEST(ColliderComponent, CollidersJoinABodyThatWakesAfterThem) {
  PhysicsScene s;
  GameObject& o = s.scene().createObject("Part");
  o.setActive(false);
  o.addComponent<BoxCollider>(Vec3(1));  // before the body on the same object
  o.addComponent<RigidBody>();
  o.transform().setPosition({0, 5, 0});
  s.ground();
  o.setActive(true);
  RigidBody& rb = *o.getComponent<RigidBody>();
  EXPECT_EQ(rb.colliders().size(), 1u);
  EXPECT_EQ(o.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
  s.steps(150);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f);  // rests on its box, not its centre
}

TEST(ColliderComponent, LayersFollowTheObjectAndTheMatrix) {
  PhysicsScene s;
  s.ground();
  GameObject& b = s.ball("Caught", {0, 2, 0});
  s.physics.setLayerCollision(0, 18, false);
  b.setLayer(18);
  s.steps(60);
  EXPECT_LT(b.transform().position().y, -1);
}

TEST(Instancing, ACopiedBodyCopiesSettingsAndMakesItsOwnBody) {
  PhysicsScene s;
  GameObject& tpl = s.scene().createTemplate("MinionTemplate");
  tpl.addComponent<SphereCollider>(0.5f);
  RigidBody& trb = tpl.addComponent<RigidBody>();
  trb.setMass(7);
  trb.setDrag(2);
  EXPECT_FALSE(trb.bodyId());  // a template never simulates
  GameObject& a = s.scene().instantiate(tpl, Vec3(0, 10, 0), Quat(1, 0, 0, 0));
  GameObject& b = s.scene().instantiate(tpl, Vec3(5, 10, 0), Quat(1, 0, 0, 0));
  RigidBody& ra = *a.getComponent<RigidBody>();
  RigidBody& rbb = *b.getComponent<RigidBody>();
  EXPECT_TRUE(ra.bodyId());
  EXPECT_NE(ra.bodyId(), rbb.bodyId());
  EXPECT_EQ(ra.mass(), 7);
  EXPECT_EQ(ra.drag(), 2);
  s.steps(10);
  EXPECT_LT(a.transform().position().y, 10);
  EXPECT_NEAR(b.transform().position().x, 5, 1e-5f);
  EXPECT_EQ(s.physics.physics().bodyCount(), 2u);
}

TEST(JointComponents, FixedJointAddedAtRunTimeHoldsAndItsDestructionDrops) {
  PhysicsScene s;
  GameObject& grip = s.grip({0, 10, 0});
  GameObject& hand = s.ball("lefthand", {0, 8, 0});
  s.steps(1);
  // As the catch does: put the hand in place, then grip it, in the same frame.
  hand.transform().setPosition({0, 9.3f, 0});
  hand.getComponent<RigidBody>()->setVelocity(Vec3(0));
  FixedJoint& joint = grip.addComponent<FixedJoint>();
  joint.setConnectedBody(hand.getComponent<RigidBody>());
  s.steps(100);
  EXPECT_NEAR(hand.transform().position().y, 9.3f, 0.005f);
  // The grip moves: the hand comes along.
  for (int i = 0; i < 50; ++i) {
    grip.transform().setPosition({0.02f * float(i), 10, 0});
    s.steps(1);
  }
  EXPECT_NEAR(hand.transform().position().x, 0.98f, 0.05f);
  s.scene().destroy(joint);
  s.steps(25);
  EXPECT_LT(hand.transform().position().y, 8.5f);
}

TEST(JointComponents, CharacterJointAxisSetAtRunTime) {
  PhysicsScene s;
  GameObject& upper = s.scene().createObject("mixamorig:RightArm");
  upper.transform().setPosition({0, 10, 0});
  upper.addComponent<SphereCollider>(0.1f);
  upper.addComponent<RigidBody>().setKinematic(true);
  GameObject& fore = s.scene().createObject("mixamorig:RightForeArm");
  fore.transform().setPosition({0, 9.5f, 0});
  fore.addComponent<CapsuleCollider>(0.1f, 1.0f);
  fore.addComponent<RigidBody>();
  CharacterJoint& j = fore.addComponent<CharacterJoint>();
  j.setAnchor({0, 0.5f, 0});
  j.setAxis({0, 1, 0});
  j.setSwingAxis({1, 0, 0});
  j.setLimits(-10, 10, 60, 5);
  j.setConnectedBody(upper.getComponent<RigidBody>());
  s.steps(1);
  ASSERT_TRUE(j.jointId());
  j.setAxis({0, 0, 1});  // the arm fix: a new twist axis, the same rest pose
  s.steps(50);
  EXPECT_NEAR(fore.transform().position().y, 9.5f, 0.02f);
  EXPECT_NEAR(fore.transform().position().x, 0, 0.02f);
}

TEST(PhysicsSystemQueries, RaycastNamesTheColliderAndItsBody) {
  PhysicsScene s;
  GameObject& g = s.ground();
  GameObject& b = s.ball("Ball", {0, 3, 0});
  b.getComponent<RigidBody>()->setKinematic(true);
  s.steps(1);
  auto hit = s.physics.raycast({0, 10, 0}, {0, -1, 0}, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, b.getComponent<SphereCollider>());
  EXPECT_EQ(hit->rigidbody, b.getComponent<RigidBody>());
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
  hit = s.physics.raycast({5, 10, 0}, {0, -1, 0}, 50);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, g.getComponent<BoxCollider>());
  EXPECT_EQ(hit->rigidbody, nullptr);
}

}  // namespace
}  // namespace cf::physics
