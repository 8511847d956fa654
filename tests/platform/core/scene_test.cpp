/*
 * Exercises the scene graph: finding objects and components, handles, templates and their copies,
 * transforms, destruction and scene loading. Linker carries references to objects, a transform and
 * another component, so that copying a template can be checked for where each one points
 * afterwards. SelfDestroyer changes the scene from within update. A destroyed object drops out of
 * lookups at once but lives on until the end of the frame, so the tests run frames between a
 * destroy and the check that handles are empty.
 */
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "support/test_world.h"

namespace cf {
namespace {

class Linker : public BehaviourOf<Linker> {
 public:
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  Ref<Transform> insideTransform;
  Ref<Linker> peer;
  std::vector<Ref<GameObject>> many;
  float speed = 0;
  // Names all six data members to the visitor, so generic code can reach the references, including
  // those in the vector, without knowing the class. A new member is not visited until it is added
  // here.
  void fields(FieldVisitor& v) override {
    v.visit("inside", inside);
    v.visit("outside", outside);
    v.visit("insideTransform", insideTransform);
    v.visit("peer", peer);
    v.visit("many", many);
    v.visit("speed", speed);
  }
};

// A class derived from a behaviour without ComponentOf of its own.
class FastLinker : public Linker {
 public:
  // The base was instantiated with Linker and knows nothing of this class, so the override is what
  // makes a copy a full FastLinker.
  std::unique_ptr<Component> clone() const override { return std::make_unique<FastLinker>(*this); }
};
class Plain : public ComponentOf<Plain> {};
class Service {};
class OtherService {};

// Finding by type compares type keys where a class declares one and falls
// back to a dynamic_cast where it does not: either way a base finds its
// subclasses and a class never finds its base or a sibling.
TEST(FindByType, AClassFindsItselfAndItsSubclassesNeverItsBaseOrASibling) {
  test::TestWorld tw;
  GameObject& o = tw.scene().createObject("o");
  Plain& plain = o.addComponent<Plain>();
  Linker& linker = o.addComponent<Linker>();
  FastLinker& fast = o.addComponent<FastLinker>();
  EXPECT_EQ(o.getComponent<Plain>(), &plain);
  EXPECT_EQ(o.getComponent<Linker>(), &linker);
  EXPECT_EQ(o.getComponent<FastLinker>(), &fast) << "an undeclared subclass, by dynamic_cast";
  // The subclass counts as a Linker, and the results come in the order the components were added.
  EXPECT_EQ(o.getComponents<Linker>(), (std::vector<Linker*>{&linker, &fast}));
  EXPECT_EQ(o.getComponents<Behaviour>(), (std::vector<Behaviour*>{&linker, &fast}));
  EXPECT_EQ(o.getComponents<Component>().size(), 4u) << "the transform, too";
  GameObject& p = tw.scene().createObject("p");
  p.addComponent<Linker>();
  // This object has a plain Linker, and a search for the subclass must not settle for its base.
  EXPECT_EQ(p.getComponent<FastLinker>(), nullptr);
  EXPECT_EQ(p.getComponent<Plain>(), nullptr);
  tw.world.emplaceService<Service>();
  EXPECT_NE(tw.world.tryService<Service>(), nullptr);
  EXPECT_EQ(tw.world.tryService<OtherService>(), nullptr);
}

TEST(Handles, ReadEmptyOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
  test::TestWorld tw;
  auto& obj = tw.scene().createObject("doomed");
  Ref<GameObject> handle(obj);
  Ref<Transform> th(obj.transform());
  tw.scene().destroy(obj);
  EXPECT_TRUE(handle) << "destroy is deferred to the end of the frame";
  EXPECT_EQ(tw.scene().find("doomed"), nullptr) << "but the object is no longer found";
  tw.frames(1);
  EXPECT_FALSE(handle);
  // The transform dies with its object, so a handle to it empties as well.
  EXPECT_FALSE(th);
  EXPECT_EQ(handle.get(), nullptr);
}

TEST(Handles, DelayedDestroyWaitsForGameTime) {
  test::TestWorld tw;
  Ref<GameObject> h(tw.scene().createObject("x"));
  // The checks fall at 0.45 s and 0.55 s, on either side of the delay, so they don't depend on the
  // exact frame in which it runs out.
  tw.scene().destroy(*h, 0.5f);
  tw.seconds(0.45f);
  EXPECT_TRUE(h);
  tw.seconds(0.1f);
  EXPECT_FALSE(h);
}

TEST(Instancing, RemapsReferencesInsideTheTemplateAndKeepsThoseOutside) {
  test::TestWorld tw;
  Scene& s = tw.scene();
  auto& outsider = s.createObject("Outsider");
  auto& tpl = s.createTemplate("Minion");
  auto& body = s.createObject("Body", &tpl.transform());
  auto& hand = s.createObject("Hand", &body.transform());
  auto& a = tpl.addComponent<Linker>();
  auto& b = hand.addComponent<Linker>();
  // References to hand, body and b lie within the template and must move to the copy's
  // counterparts, while outsider must stay as it is. The list mixes both kinds, so each element
  // has to be decided on its own.
  a.inside = hand;
  a.outside = outsider;
  a.insideTransform = body.transform();
  a.peer = b;
  a.many = {Ref<GameObject>(body), Ref<GameObject>(outsider)};
  a.speed = 3.5f;

  GameObject& copy = s.instantiate(tpl);
  auto* ca = copy.getComponent<Linker>();
  ASSERT_NE(ca, nullptr);
  // The path is followed from the copy's own root, so this is the copied Hand and not the
  // template's.
  GameObject* copyHand = &copy.transform().find("Body/Hand")->gameObject();
  EXPECT_EQ(ca->inside.get(), copyHand);
  EXPECT_EQ(ca->insideTransform.get(), copy.transform().child(0));
  EXPECT_EQ(ca->peer.get(), copyHand->getComponent<Linker>());
  EXPECT_EQ(ca->outside.get(), &outsider);
  EXPECT_EQ(ca->many[0].get(), &copy.transform().child(0)->gameObject());
  EXPECT_EQ(ca->many[1].get(), &outsider);
  EXPECT_EQ(ca->speed, 3.5f);
  // The template keeps its own references and stays out of the live scene.
  EXPECT_EQ(a.inside.get(), &hand);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_FALSE(hand.activeInHierarchy());
  EXPECT_EQ(s.find("Hand"), copyHand);
}

TEST(Instancing, CopiesPoseTagLayerAndActiveFlags) {
  test::TestWorld tw;
  Scene& s = tw.scene();
  auto& tpl = s.createTemplate("T");
  tpl.setTag("Player");
  tpl.setLayer(18);
  tpl.transform().setLocalPosition({1, 2, 3});
  auto& off = s.createObject("Off", &tpl.transform());
  off.setActive(false);
  auto& parent = s.createObject("Parent");
  parent.transform().setPosition({10, 0, 0});
  // The template's position becomes local to the new parent: (1, 2, 3) under a parent at (10, 0,
  // 0) gives the world position (11, 2, 3).
  GameObject& copy = s.instantiate(tpl, &parent.transform());
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.layer(), 18);
  EXPECT_EQ(copy.transform().position(), Vec3(11, 2, 3));
  EXPECT_FALSE(copy.transform().child(0)->gameObject().activeSelf());
}

TEST(Finding, ByNamePathTagTypeAndChildIndex) {
  test::TestWorld tw;
  Scene& s = tw.scene();
  auto& canvas = s.createObject("CanvasMain");
  auto& button = s.createObject("TryAgain1", &canvas.transform());
  auto& text = s.createObject("Text", &button.transform());
  text.setTag("RV_Button");
  auto& hidden = s.createObject("Hidden", &canvas.transform());
  hidden.setActive(false);
  text.addComponent<Linker>();

  EXPECT_EQ(s.find("TryAgain1"), &button);
  EXPECT_EQ(s.find("CanvasMain/TryAgain1/Text"), &text);
  EXPECT_EQ(canvas.transform().find("TryAgain1/Text"), &text.transform());
  EXPECT_EQ(s.find("Hidden"), &hidden) << "inactive objects are found when nothing active matches";
  // Each number picks a child one level further down: child 0 of the canvas is the button, and
  // child 0 of the button is the text. An index with no child gives null.
  EXPECT_EQ(canvas.transform().childAt({0, 0}), &text.transform());
  EXPECT_EQ(canvas.transform().childAt({0, 5}), nullptr);
  EXPECT_EQ(s.findWithTag("RV_Button"), &text);
  EXPECT_NE(s.findObjectOfType<Linker>(), nullptr);
  // This second Linker sits on an inactive object, so it is counted only when inactive ones are
  // asked for.
  hidden.addComponent<Linker>();
  EXPECT_EQ(s.findObjectsOfType<Linker>().size(), 1u);
  EXPECT_EQ(s.findObjectsOfType<Linker>(true).size(), 2u);
  EXPECT_EQ(s.find("Nobody"), nullptr);
}

// A one-per-scene component is found on a root without a walk, and still
// found deeper down; an inactive or dying root's copy is passed over as the
// walk would pass it over.
TEST(Finding, ASingletonOnARootOrDeeperFindsWhatTheWalkFinds) {
  test::TestWorld tw;
  Scene& s = tw.scene();
  auto& crowd = s.createObject("Crowd");
  auto& deep = s.createObject("Deep", &s.createObject("Holder", &crowd.transform()).transform());
  Plain& nested = deep.addComponent<Plain>();
  EXPECT_EQ(s.findSingleton<Plain>(), &nested) << "none on a root: the walk finds it";
  auto& managerRoot = s.createObject("Manager");
  Linker& manager = managerRoot.addComponent<Linker>();
  EXPECT_EQ(s.findSingleton<Linker>(), &manager);
  EXPECT_EQ(s.findSingleton<Linker>(), s.findObjectOfType<Linker>());
  managerRoot.setActive(false);
  EXPECT_EQ(s.findSingleton<Linker>(), nullptr);
  EXPECT_EQ(s.findSingleton<Linker>(true), &manager);
  // Made active again first, so the null after destroy comes from the pending destruction and not
  // from the active flag.
  managerRoot.setActive(true);
  s.destroy(managerRoot);
  EXPECT_EQ(s.findSingleton<Linker>(true), nullptr) << "an object on its way out is never found";
}

TEST(Transforms, WorldPoseFollowsParentsAndReparentingKeepsIt) {
  test::TestWorld tw;
  Scene& s = tw.scene();
  auto& p = s.createObject("p");
  auto& c = s.createObject("c", &p.transform());
  p.transform().setPosition({0, 10, 0});
  p.transform().setEulerAngles({0, 90, 0});
  c.transform().setLocalPosition({0, 0, 1});  // forward of a parent turned right
  // The parent's yaw of 90 turns (0, 0, 1) into (1, 0, 0), and its position adds (0, 10, 0), which
  // gives (1, 10, 0).
  const Vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 10, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  // Detaching keeps the world pose by default, so the local pose is rewritten: the point stays at
  // w, and the parent's yaw of 90 becomes the object's own.
  c.transform().setParent(nullptr);
  EXPECT_NEAR(glm::length(c.transform().position() - w), 0, 1e-5);
  EXPECT_NEAR(c.transform().eulerAngles().y, 90, 1e-3);
  // As a root the object had the local position (1, 10, 0). Passing false keeps those numbers
  // under the parent and lets the world position change.
  c.transform().setParent(&p.transform(), false);
  EXPECT_NEAR(c.transform().localPosition().x, 1, 1e-5) << "local pose kept when world position does not stay";
}

TEST(Transforms, EulerAnglesRoundTripInZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0}, {75, 180, 0}, {45, 0, 0}, {10, 270, 30}, {350, 90, 5}, {300, 45, 200}};
  for (const Vec3& e : cases) {
    const Vec3 back = eulerFromQuat(quatFromEuler(e));
    // Different angle triples can describe the same rotation, so the two are compared by the angle
    // between them, and the returned triple is checked for its range alone.
    const Quat a = quatFromEuler(e), b = quatFromEuler(back);
    EXPECT_LT(angleBetween(a, b), 1e-2) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0);
      EXPECT_LT(back[i], 360);
    }
  }
  EXPECT_NEAR(eulerFromQuat(quatFromEuler({-10, 0, 0})).x, 350, 1e-3);
  // Roll, then pitch, then yaw: yaw 90 turns forward to +x after pitching down.
  const Vec3 f = quatFromEuler({90, 90, 0}) * kForward;
  // Pitch comes first and points forward straight down, and a yaw about the vertical leaves that
  // direction as it is. With yaw first the result would lie along x, and y would be 0.
  EXPECT_NEAR(f.y, -1, 1e-5);
  const Vec3 r = quatFromEuler({0, 90, 0}) * kForward;
  EXPECT_NEAR(r.x, 1, 1e-5);
}

class SelfDestroyer : public BehaviourOf<SelfDestroyer> {
 public:
  int updates = 0;
  Ref<GameObject> victim;
  void update() override {
    ++updates;
    // The victim is still alive later in the frame that destroys it, but its handle is empty in
    // the frames after, hence the test before each use.
    if (victim) scene().destroy(*victim);
    scene().createObject("spawned");
  }
};

TEST(Scenes, ChangesDuringUpdateAreSafeAndSceneLoadsAtEndOfFrame) {
  World world;
  int built = 0;
  world.setSceneBuilder(0, [&](Scene& s) {
    ++built;
    auto& a = s.createObject("a").addComponent<SelfDestroyer>();
    auto& b = s.createObject("b").addComponent<SelfDestroyer>();
    // The victims are set once both objects exist. Each names the other, so whichever updates
    // first destroys an object whose own update is part of the same pass.
    a.victim = b.gameObject();
    b.victim = a.gameObject();
  });
  world.setSceneBuilder(1, [&](Scene& s) { s.createObject("second"); });
  // Builds the scene on the spot, so the next frame already updates a and b; loadScene below
  // merely asks for a change.
  world.loadSceneNow(0);
  world.frame(1 / 60.f);
  EXPECT_EQ(world.scene().find("a"), nullptr);
  EXPECT_EQ(world.scene().find("b"), nullptr);
  world.loadScene(1);
  EXPECT_NE(world.scene().find("spawned"), nullptr) << "the load waits for the end of the frame";
  world.frame(1 / 60.f);
  EXPECT_EQ(world.scene().index(), 1);
  EXPECT_NE(world.scene().find("second"), nullptr);
  EXPECT_EQ(world.scene().find("spawned"), nullptr);
}

}  // namespace
}  // namespace cf
