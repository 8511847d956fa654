// The animator in a world: poses on the bones, the IK hook and goals, root
// motion, body position, speed, the rag-doll switch (disable, enable) and
// nested skeletons.
#include <gtest/gtest.h>

#include "platform/anim/animation_system.h"
#include "platform/anim/standard_controllers.h"
#include "skeleton_fixture.h"
#include "support/test_world.h"

namespace cf::anim {
namespace {

using test::IKHook;
using test::makeSkeleton;
using test::Skeleton;

// Installs the animation system before a figure is made, so that stepping the world poses bones.
// gtest builds a new fixture object for each test, so no figure lives on into the next one.
struct AnimatorTest : ::testing::Test {
  cf::test::TestWorld w;
  AnimatorTest() { AnimationSystem::install(w.world); }
  Skeleton figure(ControllerRef c, const char* name = "Figure") { return makeSkeleton(w.scene(), std::move(c), name); }
};

TEST_F(AnimatorTest, PosesTheBonesEveryFrameAndMirrorsLeftAndRight) {
  Skeleton s = figure(heroController());
  // The rest position has to be read before the first frame, since the animator overwrites the
  // bones from then on.
  const Vec3 restHand = s.bone(Bone::LeftHand)->position();
  w.frames(3);
  const Vec3 left = s.bone(Bone::LeftHand)->position();
  const Vec3 right = s.bone(Bone::RightHand)->position();
  EXPECT_GT(glm::distance(left, restHand), 0.3f);  // hanging: the arms went up
  EXPECT_GT(left.y, s.bone(Bone::Head)->position().y);
  // The figure stands at the origin, so its middle plane is x = 0 and a mirrored pose differs only
  // in the sign of x.
  EXPECT_NEAR(left.x, -right.x, 1e-4f);
  EXPECT_NEAR(left.y, right.y, 1e-4f);
  EXPECT_NEAR(left.z, right.z, 1e-4f);
}

TEST_F(AnimatorTest, WalkingSwingsTheFeetInTurns) {
  Skeleton s = figure(minionController());
  s.animator->setFloat("Forward", 0.5f);
  // The two start at the wrong ends, so the first distance between -1 and 1 replaces both.
  float minDiff = 1, maxDiff = -1;
  for (int i = 0; i < 90; ++i) {
    w.frames(1);
    // Column 3 of the matrix is the bone's place in the world. The difference is positive while
    // the left foot is ahead and negative while the right one is.
    const float d = s.bone(Bone::LeftFoot)->localToWorld()[3].z - s.bone(Bone::RightFoot)->localToWorld()[3].z;
    minDiff = std::min(minDiff, d);
    maxDiff = std::max(maxDiff, d);
  }
  EXPECT_LT(minDiff, -0.2f);  // right foot ahead
  EXPECT_GT(maxDiff, 0.2f);   // then the left one
}

TEST_F(AnimatorTest, HandsAndFeetReachGoalsAtWeightOneAndKeepThePoseAtZero) {
  struct Case {
    IKGoal goal;
    Bone end;
    Vec3 target;
  };
  const Case cases[] = {
      {IKGoal::LeftHand, Bone::LeftHand, {-0.3f, 1.9f, 0.35f}},
      {IKGoal::RightHand, Bone::RightHand, {0.4f, 1.1f, 0.3f}},
      {IKGoal::LeftFoot, Bone::LeftFoot, {-0.15f, 0.35f, 0.3f}},
      {IKGoal::RightFoot, Bone::RightFoot, {0.2f, 0.2f, -0.25f}},
  };
  for (const Case& c : cases) {
    Skeleton s = figure(minionController());
    auto& hook = s.root->addComponent<IKHook>();
    float weight = 1;
    // The hook captures weight by reference, so the assignments further down reach it without a
    // new hook. The goal is set again in each call because it does not outlast a frame.
    hook.hook = [&](Animator& a) {
      a.setIKPosition(c.goal, c.target);
      a.setIKPositionWeight(c.goal, weight);
    };
    w.frames(2);
    EXPECT_LT(glm::distance(s.bone(c.end)->position(), c.target), 0.01f);

    weight = 3;  // above 1 acts as 1
    w.frames(1);
    EXPECT_LT(glm::distance(s.bone(c.end)->position(), c.target), 0.01f);

    weight = 0;
    w.frames(1);
    const Vec3 withHook = s.bone(c.end)->position();
    // With the hook off no goal is set at all; weight zero has to give the same pose as that.
    hook.setEnabled(false);
    w.frames(1);
    EXPECT_LT(glm::distance(s.bone(c.end)->position(), withHook), 0.01f);  // idle moves a little
    // The plain pose must be well away from the target, or reaching it above would prove nothing
    // about the IK.
    EXPECT_GT(glm::distance(withHook, c.target), 0.1f);
    // The hook refers to weight and to the case, which end with this pass of the loop or move on,
    // so the figure has to go first. The extra frame lets the removal take place while they still
    // exist.
    w.scene().destroy(*s.root);
    w.frames(1);
  }
}

TEST_F(AnimatorTest, GoalsHoldForOneFrameOnly) {
  Skeleton s = figure(heroController());
  auto& hook = s.root->addComponent<IKHook>();
  const Vec3 target{-0.35f, 1.35f, 0.3f};
  hook.hook = [&](Animator& a) {
    // The counter goes up before this function runs, so it reads 1 in the first call and 2 in the
    // second.
    if (hook.calls > 1) return;  // only in the first frame
    a.setIKPosition(IKGoal::LeftHand, target);
    a.setIKPositionWeight(IKGoal::LeftHand, 1);
  };
  w.frames(1);
  EXPECT_LT(glm::distance(s.bone(Bone::LeftHand)->position(), target), 0.01f);
  w.frames(1);
  EXPECT_EQ(hook.calls, 2);
  EXPECT_GT(glm::distance(s.bone(Bone::LeftHand)->position(), target), 0.3f);
  // Not only the bone but the weight itself has fallen back, though nobody set it to zero.
  EXPECT_EQ(s.animator->getIKPositionWeight(IKGoal::LeftHand), 0);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhenApplied) {
  Skeleton s = figure(minionController());
  s.root->transform().setEulerAngles({0, 90, 0});  // facing +x
  s.animator->setFloat("Forward", 1);
  w.frames(30);
  // The object stays put, yet the animator still reports the step and the speed it would have
  // made, so that other code could use them.
  EXPECT_LT(glm::length(s.root->transform().position()), 1e-6f);
  // Turned 90 degrees, the figure's forward is the world's +x, so the step shows up in x.
  EXPECT_GT(s.animator->deltaPosition().x, 0);
  // The measured speed serves as the yardstick for the distance below, which keeps the test free
  // of the clip's own numbers.
  const float runSpeed = glm::length(s.animator->velocity());
  EXPECT_GT(runSpeed, 3);

  s.animator->setApplyRootMotion(true);
  w.frames(60);
  const Vec3 p = s.root->transform().position();
  EXPECT_NEAR(p.x, runSpeed, runSpeed * 0.05f);  // one second at run speed
  EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST_F(AnimatorTest, BodyPositionPutsTheHipsThereForOneFrame) {
  Skeleton s = figure(minionController());
  w.frames(1);
  const Vec3 rest = s.animator->bodyPosition();
  // Set between two frames, it is used up by the next one; the frame after that falls back to the
  // animated place without being told to.
  s.animator->setBodyPosition({3, 0.5f, 4});
  w.frames(1);
  EXPECT_LT(glm::distance(s.bone(Bone::Hips)->position(), Vec3(3, 0.5f, 4)), 1e-5f);
  EXPECT_LT(glm::distance(s.animator->bodyPosition(), Vec3(3, 0.5f, 4)), 1e-5f);
  w.frames(1);
  EXPECT_LT(glm::distance(s.animator->bodyPosition(), rest), 0.05f);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezesIt) {
  Skeleton a = figure(heroController(), "A");
  Skeleton b = figure(heroController(), "B");
  b.animator->setSpeed(2);
  w.frames(30);
  // Both figures start in the same frame, so after 30 frames, half a second, the second has played
  // a full second's worth.
  EXPECT_NEAR(b.animator->stateTime(), 2 * a.animator->stateTime(), 1e-4f);
  a.animator->setSpeed(0);
  const float frozen = a.animator->stateTime();
  w.frames(10);
  // Exact, since at speed zero nothing may be added to the time, not even a rounding error.
  EXPECT_EQ(a.animator->stateTime(), frozen);
}

TEST_F(AnimatorTest, DisabledLeavesTheBonesAndEnabledStartsOverFadingIn) {
  Skeleton s = figure(heroController());
  s.animator->setTrigger("Jump");
  w.frames(40);
  EXPECT_TRUE(s.animator->isInState("Jump"));

  s.animator->setEnabled(false);
  Transform& arm = *s.bone(Bone::LeftUpperArm);
  arm.setLocalRotation(rotZ(90));  // physics would do this to a rag doll
  // A disabled animator must not write to the bone in these frames, or it would fight the physics
  // that moves a rag doll.
  w.frames(5);
  EXPECT_LT(angleBetween(arm.localRotation(), rotZ(90)), 1e-3f);

  s.animator->setEnabled(true);
  w.frames(1);
  // Back in the first state, not in the Jump it was switched off in.
  EXPECT_TRUE(s.animator->isInState("Hang"));
  EXPECT_TRUE(s.animator->isInTransition());
  // The arm was left at 90 degrees and hangs at -84, which is 174 apart. Being within 40 of the
  // old pose after one frame shows that the fade begins where the bones were left.
  EXPECT_LT(angleBetween(arm.localRotation(), rotZ(90)), 40);  // blending, not snapped
  w.frames(20);
  EXPECT_LT(angleBetween(arm.localRotation(), rotZ(-84)), 5);  // hanging again
}

TEST_F(AnimatorTest, NestedFigureWithItsOwnAnimatorIsLeftToIt) {
  Skeleton outer = figure(minionController(), "Minion");
  // The inner figure hangs below the outer one's hips, so the outer tree now holds two bones for
  // each body part.
  Skeleton inner = makeSkeleton(w.scene(), swimController(), "Swimming", outer.bone(Bone::Hips));
  inner.animator->setEnabled(false);
  const Quat innerArm = inner.bone(Bone::LeftUpperArm)->localRotation();
  w.frames(5);
  // The outer animator must have bound its own arm and not the one further down.
  EXPECT_EQ(outer.animator->boneTransform(Bone::LeftUpperArm), outer.bone(Bone::LeftUpperArm));
  // With its own animator off, the inner arm would move only if the outer animator wrote to it.
  EXPECT_LT(angleBetween(inner.bone(Bone::LeftUpperArm)->localRotation(), innerArm), 1e-4f);

  inner.animator->setEnabled(true);
  w.frames(5);
  EXPECT_TRUE(inner.animator->isInState("Swim"));
  EXPECT_GT(angleBetween(inner.bone(Bone::LeftUpperArm)->localRotation(), innerArm), 10);
}

TEST_F(AnimatorTest, AttachedFollowerRidesOnItsBoneAfterIK) {
  Skeleton s = figure(minionController());
  // The grip's parent is the hips, so it follows the hand only because of attach() below.
  GameObject& grip = w.scene().createObject("LeftGrip", s.bone(Bone::Hips));
  grip.transform().setPosition(s.bone(Bone::LeftHand)->position() + Vec3(-0.05f, 0, 0));
  s.animator->attach(grip.transform(), *s.bone(Bone::LeftHand));
  auto& hook = s.root->addComponent<IKHook>();
  hook.hook = [](Animator& a) {
    a.setIKPosition(IKGoal::LeftHand, {-0.2f, 1.8f, 0.3f});
    a.setIKPositionWeight(IKGoal::LeftHand, 1);
  };
  w.frames(2);
  const Transform& hand = *s.bone(Bone::LeftHand);
  // The offset taken in the rest pose must hold in the hand's own axes. A follower placed before
  // the IK ran would stay where the animation alone had put the hand.
  EXPECT_LT(glm::distance(grip.transform().position(), hand.transformPoint({-0.05f, 0, 0})), 1e-4f);
}

TEST_F(AnimatorTest, UnknownParametersAreIgnored) {
  Skeleton s = figure(heroController());
  s.animator->setFloat("Aiming", 1);  // a bool, not a float
  // Neither call may create a parameter or push the figure out of its state.
  s.animator->setBool("Nope", true);
  w.frames(2);
  EXPECT_TRUE(s.animator->isInState("Hang"));
  EXPECT_FALSE(s.animator->getBool("Nope"));
  EXPECT_FALSE(s.animator->hasParameter("Nope"));
  EXPECT_TRUE(s.animator->hasParameter("Aiming"));
}

TEST_F(AnimatorTest, InstanceOfATemplateAnimatesItsOwnBones) {
  GameObject& tmpl = w.scene().createTemplate("FigureTemplate");
  Skeleton parts = makeSkeleton(w.scene(), nullptr, "Body", &tmpl.transform());
  // The skeleton is made with no controller, and the Animator is added to the template by hand, so
  // the copy has to get it through instantiate().
  parts.root->addComponent<Animator>(heroController());
  const Quat templateArm = parts.bone(Bone::LeftUpperArm)->localRotation();

  GameObject& copy = w.scene().instantiate(tmpl);
  w.frames(3);
  Transform* body = copy.transform().find("Body");
  ASSERT_NE(body, nullptr);
  Animator* a = body->gameObject().getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  Transform* arm = a->boneTransform(Bone::LeftUpperArm);
  ASSERT_NE(arm, nullptr);
  // A copy that still pointed at the template's bones would fail here, and would move the
  // template's arm, which the last check rules out.
  EXPECT_TRUE(arm->isChildOf(copy.transform()));
  EXPECT_GT(angleBetween(arm->localRotation(), templateArm), 45);
  EXPECT_LT(angleBetween(parts.bone(Bone::LeftUpperArm)->localRotation(), templateArm), 1e-5f);
}

}  // namespace
}  // namespace cf::anim
