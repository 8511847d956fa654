// The hero and minion bodies: the child paths and names the game finds
// them by, the parts and their physics, and the skin that shows them.
#include <gtest/gtest.h>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/body_skin.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/humanoid_builder.h"
#include "support/test_world.h"

namespace cf::scenes {
namespace {

using anim::Bone;

// Each test builds a body with buildMinion or buildHero in a fresh world and checks it from two
// sides: child-index paths walked down from the root, as the game does, and the handles the
// builder returned. Both must reach the same objects. The constructor installs physics and
// animation before a test can build anything. Only the skin test runs frames; the others look at
// the body just as the builder left it.
struct HumanoidTest : ::testing::Test {
  cf::test::TestWorld w;
  HumanoidTest() {
    physics::PhysicsSystem::install(w.world);
    anim::AnimationSystem::install(w.world);
  }
};

// The match is case-sensitive and may sit anywhere in the name, so "Hand" also matches a longer
// name that ends in it.
bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

TEST_F(HumanoidTest, MinionLayoutHasEveryPathTheGameFinds) {
  GameObject& root = w.scene().createObject("Minion");
  const MinionBody m = buildMinion(root);
  Transform& r = root.transform();

  // Child order is part of the layout: 0 is the hips, 1 the skin, and child 2 of the hips the
  // camera anchor. A new child put in before one of these shifts the later indices and breaks
  // every path below.
  Transform* bodyRoot = r.child(0);
  ASSERT_NE(bodyRoot, nullptr);
  EXPECT_EQ(bodyRoot, m.body.hips());
  EXPECT_NE(bodyRoot->gameObject().getComponent<physics::RigidBody>(), nullptr);
  EXPECT_EQ(bodyRoot->child(2), m.body.cameraAnchor());
  EXPECT_EQ(r.child(1)->gameObject().name(), "Whiteman");
  EXPECT_NE(r.child(1)->gameObject().getComponent<render::MeshRenderer>(), nullptr);
  EXPECT_NE(root.getComponent<anim::Animator>(), nullptr);
  EXPECT_NE(root.getComponent<physics::RigidBody>(), nullptr);
  EXPECT_NE(root.getComponent<physics::CapsuleCollider>(), nullptr);

  // Indices are read from the root down: 0 is the hips, 2 the camera anchor, and so on. The hero
  // test walks the same six steps and then 0, 0 to reach the left hand, so the arm chain has to
  // keep its place in both bodies.
  Transform* arm = r.childAt({0, 2, 0, 0, 2, 0});
  ASSERT_NE(arm, nullptr);
  EXPECT_NE(arm->gameObject().getComponent<physics::CharacterJoint>(), nullptr);

  // The bone the crowd reaches for: child 0 of the third ancestor of Leg[0].
  Transform* third = m.leg[0]->parent()->parent()->parent();
  // This fixes the depth of the leg as well as its identity: leg[0] must sit exactly three levels
  // below the root, or the walk up ends somewhere else.
  EXPECT_EQ(third, &r);
  EXPECT_EQ(third->child(0), m.body.hips());

  // The grab points are separate objects three levels below the root. Each has a body a joint can
  // attach to.
  for (Transform* grip : m.myHands) {
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->parent()->parent()->parent(), &r);
    EXPECT_NE(grip->gameObject().getComponent<physics::RigidBody>(), nullptr);
    EXPECT_EQ(grip->gameObject().getComponent<physics::FixedJoint>(), nullptr);  // free for the game's grips
  }

  // The swimming figure: body root / 3 / 0 with its animator ("Falling") and child 1 renderer.
  Transform* swim = r.childAt({0, 3, 0});
  // Child 3 of the hips holds the swimming figure, next to the camera anchor at child 2. Its
  // animator starts disabled, so it stays idle until something switches it on, and it has no rigid
  // body anywhere, so it adds nothing to the physics of the main body.
  ASSERT_NE(swim, nullptr);
  auto* swimAnimator = swim->gameObject().getComponent<anim::Animator>();
  ASSERT_NE(swimAnimator, nullptr);
  EXPECT_TRUE(swimAnimator->hasParameter("Falling"));
  EXPECT_FALSE(swimAnimator->enabled());
  EXPECT_NE(swim->child(1)->gameObject().getComponent<render::MeshRenderer>(), nullptr);
  EXPECT_EQ(swim->child(1)->gameObject().name(), "Whiteman");
  EXPECT_EQ(swim->gameObject().getComponentInChildren<physics::RigidBody>(true), nullptr);
}

TEST_F(HumanoidTest, PartNamesSayWhatTheyAre) {
  GameObject& root = w.scene().createObject("Minion");
  const MinionBody m = buildMinion(root);
  int hands = 0;
  for (physics::Collider* c : root.getComponentsInChildren<physics::Collider>(true)) {
    const std::string& name = c->gameObject().name();
    // The root is left out because it carries the capsule for the whole figure, and the grab
    // points because they go by their own name. Any other collider must belong to a bone.
    if (&c->gameObject() == &root || contains(name, "Grip")) continue;
    EXPECT_TRUE(contains(name, "mixamo")) << name;
  }
  for (physics::RigidBody* b : root.getComponentsInChildren<physics::RigidBody>(true)) {
    // Bodies start kinematic so that they follow the animated pose; the rag-doll switch is what
    // frees them.
    EXPECT_TRUE(b->isKinematic()) << b->gameObject().name();
    if (contains(b->gameObject().name(), "Hand")) {
      ++hands;
      const Transform& t = b->transform();
      // Compared by address, so a grab point or any other body with "Hand" in its name fails here.
      // The count after the loop catches the opposite case, a hand that was renamed or has no
      // body.
      EXPECT_TRUE(&t == m.body.leftHand() || &t == m.body.rightHand()) << b->gameObject().name();
    }
  }
  EXPECT_EQ(hands, 2);
  EXPECT_EQ(m.body.bodies.size(), 17u);  // 15 parts and 2 grab points
}

TEST_F(HumanoidTest, HeroLayoutBelowManRag2) {
  GameObject& man = w.scene().createObject("ManRag2");
  const Humanoid h = buildHero(man);
  // Eight steps down from the root, the first two being the hips and the camera anchor, and the
  // last one landing on the left hand.
  Transform* bone = man.transform().childAt({0, 2, 0, 0, 2, 0, 0, 0});
  ASSERT_NE(bone, nullptr);
  EXPECT_TRUE(contains(bone->gameObject().name(), "mixamo"));
  EXPECT_EQ(bone, h.leftHand());
  EXPECT_EQ(man.transform().childAt({0, 2}), h.cameraAnchor());
  EXPECT_NE(man.transform().child(1)->gameObject().getComponent<render::MeshRenderer>(), nullptr);
  EXPECT_TRUE(man.getComponent<anim::Animator>()->hasParameter("Aiming"));
  // The hands are grab points for the game's grips: no fixed joint of ours there.
  EXPECT_EQ(h.leftHand()->gameObject().getComponent<physics::FixedJoint>(), nullptr);
  // Proportions: a man somewhat taller than a minion, his head near 1.8.
  EXPECT_NEAR(h.head()->position().y, 1.68f, 0.1f);
}

TEST_F(HumanoidTest, MinionHeadStandsAboutOneAndAHalfUp) {
  GameObject& root = w.scene().createObject("Minion");
  const MinionBody m = buildMinion(root);
  auto* head = m.body.head()->gameObject().getComponent<physics::SphereCollider>();
  ASSERT_NE(head, nullptr);
  // The collider's centre is local to the head bone, so it is taken to world space first. The root
  // stands at the origin, which makes y the height above the soles' level: 1.45 to 1.55 passes.
  EXPECT_NEAR(m.body.head()->transformPoint(head->center()).y, 1.5f, 0.05f);
}

TEST_F(HumanoidTest, SkinShowsHidesAndColoursEveryPart) {
  GameObject& tmpl = w.scene().createTemplate("MinionTemplate");
  buildMinion(tmpl);
  GameObject& a = w.scene().instantiate(tmpl);
  GameObject& b = w.scene().instantiate(tmpl);
  w.frames(1);
  // Both helpers read the same object, child 1. Its mesh renderer is the one switch callers touch,
  // while the skin's parts are what must follow it.
  auto parts = [](GameObject& o) { return o.transform().child(1)->gameObject().getComponent<anim::BodySkin>()->parts(); };
  auto renderer = [](GameObject& o) { return o.transform().child(1)->gameObject().getComponent<render::MeshRenderer>(); };
  // Without this the loop over the parts of the first copy could pass on an empty list.
  ASSERT_GE(parts(a).size(), 15u);

  // One copy is coloured and the other hidden before the same frame, so a setting that leaks
  // between copies shows up either way. The parts are checked only after that frame has run.
  renderer(a)->material().color = Color(0, 0.5f, 0, 1);
  renderer(b)->setEnabled(false);
  w.frames(1);
  for (const auto& p : parts(a)) {
    EXPECT_TRUE(p->isActiveAndEnabled());
    EXPECT_EQ(p->sharedMaterial()->color, Color(0, 0.5f, 0, 1));
  }
  for (const auto& p : parts(b)) {
    EXPECT_FALSE(p->enabled());
    EXPECT_NE(p->sharedMaterial()->color, Color(0, 0.5f, 0, 1));  // each copy has its own
    // The parts must hang below their own copy, not below the template or the other instance.
    EXPECT_TRUE(p->transform().isChildOf(b.transform()));
  }
}

}  // namespace
}  // namespace cf::scenes
