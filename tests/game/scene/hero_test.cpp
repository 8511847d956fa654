/*
 * Plays the hero's part of an attempt inside the full game: the choice of rope, the wait, the
 * jump, the rag doll, giving up, catching and letting go. The tests load a new game, run some
 * frames so that the start is over, then send taps or separate press and release events and step
 * time on. Results are read from the hero's fields, the physics bodies, the canvas, the store and
 * the recorded events.
 */
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "game_fixture.h"
#include "hero/man_sc.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/rope/rope.h"
#include "platform/ui/text.h"

namespace cf {
namespace {

using test::GameFixture;

// The search result is used unchecked, so call this only after loadGame() has put a hero in the
// scene.
game::ManSc& hero(GameFixture& g) { return *g.scene().findObjectOfType<game::ManSc>(); }

TEST(Hero, RopeByHeightOnlyThatOneActiveAndLengthenedOnce) {
  // The ropes end at 18, so a height of 30 still gets rope 18.
  for (auto [height, rope] : {std::pair{1, 1}, std::pair{7, 7}, std::pair{18, 18}, std::pair{30, 18}}) {
    GameFixture g;
    g.store().setInt("height", height);
    g.loadGame();
    g.frames(2);
    game::ManSc& man = hero(g);
    Transform& rig = man.transform().root();
    for (int n = 1; n <= 18; ++n)
      EXPECT_EQ(rig.find("ManRope" + std::to_string(n))->gameObject().activeSelf(), n == rope) << height << " " << n;
    auto* r = rig.find("ManRope" + std::to_string(rope))->gameObject().getComponent<rope::Rope>();
    // A copy, not a reference: the second SetupRope() below must not be able to change the value
    // it is compared with.
    const Vec3 lengthened = r->spawnPoints()[1];
    man.SetupRope();
    EXPECT_EQ(r->spawnPoints()[1], lengthened) << "the rope is set up once per hero";
    // Ropes count from 1 and offsets from 0: rope 7 is checked against offsets[6], which gives y =
    // -9 - offsets[6].
    EXPECT_NEAR(lengthened.y, -6 - 3 - man.offsets[rope - 1], 1e-4);
  }
}

TEST(Hero, WaitsKinematicThenJumpsAndTurnsRagDollAfterOneAndAHalfSeconds) {
  GameFixture g;
  g.loadGame();
  g.frames(60);
  game::ManSc& man = hero(g);
  for (auto& body : man.rigs) EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(g.object("Jumper").activeSelf() == false);
  g.tap();
  EXPECT_TRUE(man.didstart);
  EXPECT_FALSE(g.object("CanvasMain").transform().find("Jumper")->gameObject().activeSelf());
  EXPECT_EQ(g.store().getInt("attempts"), 1);
  EXPECT_EQ(g.store().getInt("first"), 0);
  // The two waits lie on either side of the switch at 1.5 seconds: about 1.3 after the tap the
  // bodies are still kinematic, about 1.6 after it they no longer are.
  g.seconds(1.3f);
  for (auto& body : man.rigs) EXPECT_TRUE(body->isKinematic()) << "still jumping";
  g.seconds(0.3f);
  int dynamic = 0;
  for (auto& body : man.rigs) dynamic += !body->isKinematic();
  EXPECT_GT(dynamic, 10);
  // Bodies with PolyT in their name are left out of the switch and must stay kinematic.
  for (auto& body : man.rigs)
    if (body->name().find("PolyT") != std::string::npos) EXPECT_TRUE(body->isKinematic());
}

TEST(Hero, GivesUpTenSecondsAfterTheJumpWithOneFinishedEvent) {
  GameFixture g;
  g.loadGame();
  g.frames(30);
  g.scene().findObjectOfType<game::GameManager>()->connectedMax = 0;  // nobody may take hold
  g.tap();
  // 9.5 seconds is just short of the ten-second limit, and the next second goes just past it.
  g.seconds(9.5f);
  EXPECT_FALSE(g.object("CanvasMain").transform().find("TryAgain1")->gameObject().activeSelf());
  g.seconds(1.0f);
  GameObject& tryAgain = g.object("CanvasMain").transform().find("TryAgain1")->gameObject();
  EXPECT_TRUE(tryAgain.activeSelf());
  EXPECT_EQ(tryAgain.transform().find("Text")->gameObject().getComponent<ui::Text>()->text(), "Try Again");
  // Time goes on after the end so that a second finished event, if one were sent, would show in
  // the counts below.
  g.seconds(3);
  EXPECT_EQ(g.countEvents({{"event", "game_started"}}), 1);
  EXPECT_EQ(g.countEvents({{"event", "game_finished"}, {"completed", false}, {"score", 0}, {"level", "1"}}), 1);
  EXPECT_TRUE(hero(g).doextra);
}

TEST(Hero, TapsInTheTopFifthOrBeforeTheJumpReleaseNothing) {
  GameFixture g;
  g.loadGame();
  g.frames(30);
  game::ManSc& man = hero(g);
  // A press before the jump only asks for the jump.
  g.tap({270, 900});
  EXPECT_TRUE(man.didstart);
  EXPECT_TRUE(man.releaseonce) << "nobody is caught, so nothing is let go";
  // Stops in the first frame with a catch, because the taps below need the hero to be holding
  // someone at that moment.
  for (int i = 0; i < 600 && !man.connected; ++i) g.frames(1);
  ASSERT_TRUE(man.connected) << "the hero catches someone within ten seconds";
  // The top fifth (y from 768 of 960 up) is the HUD's: a press there keeps hold.
  g.tap({270, 770});
  EXPECT_TRUE(man.releaseonce);
  // The band starts at 0.8 * 960 = 768, so 770 lies inside it and 760 outside.
  g.tap({270, 760});
  EXPECT_FALSE(man.releaseonce) << "just below the band lets go";
}

}  // namespace
}  // namespace cf

namespace cf {
namespace {

TEST(HoldScheme, TheRigPitchesByTheSlidingTargetsDepthAndTheReticleStandsStill) {
  test::GameFixture g({.cohort = "TapnHold"});
  g.loadGame();
  g.frames(30);
  GameObject& reticle = g.object("CubeReticle");
  Transform& target = *reticle.transform().child(0);
  EXPECT_FALSE(target.gameObject().getComponent<render::MeshRenderer>()->enabled()) << "hidden until a press";
  const float yaw = reticle.transform().eulerAngles().y;
  // Hold: the target slides back and the rig pitches three degrees per unit of its depth.
  g.engine().input().push({input::PointerAction::Press, {270, 400}});
  // The press is pushed as a lone event with no release, so the pointer stays down through the
  // frames that follow.
  g.frames(5);
  EXPECT_TRUE(target.gameObject().getComponent<render::MeshRenderer>()->enabled());
  g.seconds(1.5f);
  const float z = target.position().z;
  g.frames(12);
  Transform& rig = g.scene().findObjectOfType<game::ManSc>()->transform().root();
  // An Euler angle may read 345 where -15 is meant; deltaAngle from 0 gives the signed turn that
  // the depth can be compared with.
  const float pitch = deltaAngle(0, rig.eulerAngles().x);
  EXPECT_LT(z, -5);
  // At three degrees per unit, a target at z = -5 calls for a pitch of -15. The depth is read
  // afresh here, as the target may have moved since z was taken.
  EXPECT_NEAR(pitch, 3 * target.position().z, 4.0f);
  EXPECT_NEAR(reticle.transform().eulerAngles().y, yaw, 1e-3) << "the reticle does not turn";
  // Releasing launches.
  g.engine().input().push({input::PointerAction::Release, {270, 400}});
  g.frames(3);
  EXPECT_TRUE(g.scene().findObjectOfType<game::ManSc>()->didstart);
}

}  // namespace
}  // namespace cf
