/*
 * Plays out the ends of a flight in a built landing scene and checks what follows: the grade, the
 * pay, the next camera target, the castle, the water tiles and the distance readings. Each test
 * calls start() before it touches the scene. The flight tests then make a minion, run a frame,
 * call fly() and mostly call a trigger or collision handler by hand, so that the contact falls at
 * a known moment; one test leaves the contacts to the physics. Results are read from the shared
 * score, gm and g->store(). Locks and delayed effects are measured by the time a test lets pass
 * between two contacts.
 */
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "game_fixture.h"
#include "landing_scene.h"
#include "hero/follow_target.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/slider.h"
#include "ui/money_increaser.h"
#include "ui/score_sc.h"
#include "scenes/launch_site.h"
#include "world/distance_sc.h"
#include "ui/marker_labels.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/hips_sc.h"
#include "world/land_sc.h"
#include "world/procedural_manager.h"
#include "world/trampoline_sc.h"

namespace cf {
namespace {

using test::makeMinion;
using test::TestMinion;

struct LandingTest : test::LandingScene {
  game::LandSc& water() { return *g->object("WaterNear").getComponent<game::LandSc>(); }
};

// The fall of 23 must not survive the bounce: the vertical speed ends at 100 * 0.02 = 2, not at
// -21. Forward speed is kept and added to, 2 + 0.475 = 2.475, and the sideways 1 stays as it was.
TEST_F(LandingTest, TrampolineBounceGrowsWithTheFall) {
  start();
  TestMinion m = makeMinion(g->scene(), {200, 0, 0});
  g->frames(1);
  m.fly();
  m.body->setVelocity({1, -23, 2});
  m.sc->Bounce(0.95f, false);
  g->frames(2);  // at least one physics step
  // Force over one step of 0.02 s on 1 kg: vertical 100, forward 23.75.
  const Vec3 v = m.body->velocity();
  EXPECT_NEAR(v.y, 100 * 0.02f, 1e-3f);
  EXPECT_NEAR(v.z, 2 + 23.75f * 0.02f, 1e-3f);
  EXPECT_NEAR(v.x, 1, 1e-3f);
  EXPECT_TRUE(m.sc->bounced);
}

// The speed of 12 on the last of twelve bodies comes out as a meanvel of 1. The spring comes later
// than the Slide call, so the test waits 0.6 s and then reads body 5, which was given no speed
// here: 105 * 0.02 = 2.1 up and 75 * 0.02 = 1.5 forward.
TEST_F(LandingTest, SlideSpringsOffWithTheLastBodysSpeed) {
  start();
  TestMinion m = makeMinion(g->scene(), {200, 0, 0}, 12);
  g->frames(1);
  m.fly();
  m.sc->rigs.back()->setVelocity({0, 0, 12});
  m.sc->Slide({200, 0, 0});
  EXPECT_FLOAT_EQ(m.sc->meanvel, 1);
  EXPECT_FLOAT_EQ(m.sc->power, 3);
  EXPECT_TRUE(m.sc->isSliding);
  m.sc->Slide({200, 0, 0});  // a second slide schedules no second spring
  g->seconds(0.6f);
  EXPECT_FALSE(m.sc->isSliding);
  const Vec3 v = m.sc->rigs[5]->velocity();
  EXPECT_NEAR(v.y, 105 * 0.02f, 1e-3f);
  EXPECT_NEAR(v.z, 75 * 0.02f, 1e-3f);
  // By now 1.2 s have passed since both Slide calls, time enough for a second spring to show if
  // the repeated call had scheduled one.
  g->seconds(0.6f);
  EXPECT_NEAR(m.sc->rigs[5]->velocity().y, 105 * 0.02f, 1e-3f) << "one spring only";
}

TEST_F(LandingTest, WaterGradesTheMainLandingAndPaysIt) {
  start();
  TestMinion m = makeMinion(g->scene(), {0, -37, 60});
  g->frames(1);
  m.fly();
  m.sc->ismain = true;
  // The distance is set by hand so that the pay below depends on the grade alone.
  score->furthest = 300;
  // Lying at 41.4 degrees from upright: |up.y| = 0.75 grades 8 (7.5 to even).
  m.hips->transform().setEulerAngles({41.40962f, 0, 0});
  water().onTriggerEnter(*m.hips);
  EXPECT_EQ(score->landingscore, "8");
  EXPECT_FALSE(m.sc->flying);
  EXPECT_TRUE(gm->gameover);
  EXPECT_EQ(gm->landsubject, "Landed on Water");
  // Grade 8 over 300 pays 1.1^8 - 1 = 1.1436 times 300, rounded to 343, plus the distance itself,
  // so the goal is 643. The rounding comes before the distance is added.
  EXPECT_EQ(g->object("TotalWon").getComponent<game::MoneyIncreaser>()->goal,
            static_cast<float>(static_cast<int>(roundf((std::pow(1.1f, 8.0f) - 1) * 300)) + 300));
  EXPECT_EQ(g->countEvents({{"event", "game_finished"}, {"completed", true}}), 1);
}

// Puts the save and the hint back to the state before any landing: didtut at 0 and the hint
// showing. One contact of the main minion must change both, the hint for this scene and the stored
// 1 for later ones.
TEST_F(LandingTest, TheFirstWaterLandingTakesTheFlipHintAway) {
  start();
  g->store().setInt("didtut", 0);
  GameObject& hint = g->object("Tutorial").transform().find("3")->gameObject();
  hint.setActive(true);
  TestMinion m = makeMinion(g->scene(), {0, -37, 60});
  g->frames(1);
  m.fly();
  m.sc->ismain = true;
  water().onTriggerEnter(*m.hips);
  EXPECT_FALSE(hint.activeSelf());
  EXPECT_EQ(g->store().getInt("didtut"), 1);
}

// The same landings as above, but delivered by the physics step: a body
// falling under gravity into the near water, onto a trampoline, and a thrown
// minion's hips striking the launch ground outside the corridor.
TEST_F(LandingTest, FallingBodiesReachTheTriggersThroughThePhysics) {
  start();
  // Starts a minion just above its target, already falling at 8, so that two units take no more
  // than a quarter of a second. Gravity is switched on by hand after fly(); the tests that expect
  // exact speeds leave that out. The flying flag is set too, because a minion that is not flying
  // cannot crash.
  auto drop = [&](const Vec3& at) {
    TestMinion m = makeMinion(g->scene(), at);
    g->frames(1);
    m.fly();
    m.sc->flying = true;
    m.body->setUseGravity(true);
    m.body->setVelocity({0, -8, 0});
    return m;
  };
  // Only this minion is made the main one, so the single game_finished event counted below belongs
  // to its landing.
  TestMinion swimmer = drop({0, scenes::kWaterY + 2, 60});
  swimmer.sc->ismain = true;
  g->seconds(1);
  EXPECT_NE(score->landingscore, "?") << "graded by the water";
  EXPECT_FALSE(swimmer.sc->flying) << "swims";
  EXPECT_EQ(g->countEvents({{"event", "game_finished"}, {"completed", true}}), 1);

  auto* pad = g->scene().findObjectOfType<game::TrampolineSc>();
  ASSERT_NE(pad, nullptr);
  TestMinion jumper = drop(pad->transform().position() + Vec3(0, 2.5f, 0));
  // Keeps the highest vertical speed seen since the bounce. Gravity eats the upward speed again,
  // so one reading after the loop could find the minion already falling. The start at -1 makes the
  // check fail when no bounce happens.
  float rising = -1;
  for (int frame = 0; frame < 40; ++frame) {
    g->frames(1);
    if (jumper.sc->bounced) rising = std::max(rising, jumper.body->velocity().y);
  }
  EXPECT_TRUE(jumper.sc->bounced);
  EXPECT_GT(rising, 0) << "thrown up again";

  // At z 5 the minion is short of the corridor, which begins at z 15, so touching the ground here
  // is a crash. HipsSc is what receives the collision, and the test adds it itself.
  TestMinion crasher = drop({0, scenes::kGroundY + 1.5f, 5});
  crasher.hips->gameObject().addComponent<game::HipsSc>();
  g->seconds(1);
  EXPECT_TRUE(crasher.sc->dead) << "hit the launch ground before the shore";
}

TEST_F(LandingTest, ASecondContactWithinHalfASecondIsIgnored) {
  start();
  TestMinion a = makeMinion(g->scene(), {0, -37, 60});
  TestMinion b = makeMinion(g->scene(), {3, -37, 60});
  g->frames(1);
  a.fly();
  b.fly();
  a.sc->flying = b.sc->flying = true;
  water().onTriggerEnter(*a.hips);
  EXPECT_FALSE(a.sc->flying);
  g->seconds(0.3f);
  water().onTriggerEnter(*b.hips);
  EXPECT_TRUE(b.sc->flying) << "locked";
  g->seconds(0.3f);
  water().onTriggerEnter(*b.hips);
  EXPECT_FALSE(b.sc->flying);
}

// Two minions are in the air when the main one touches the water. The follower must take over
// everything that hangs on the main flyer: the ismain flag, the camera target and the target of
// the water strip. The camera follows the anchor while the strip follows the hips, so the two
// pointers differ. No grade may be given while another minion still flies, hence the untouched
// "?".
TEST_F(LandingTest, TheLandingFlyerHandsTheCameraToTheNext) {
  start();
  TestMinion front = makeMinion(g->scene(), {0, -37, 60});
  TestMinion behind = makeMinion(g->scene(), {0, -30, 50});
  g->frames(1);
  front.fly();
  behind.fly();
  front.sc->flying = behind.sc->flying = true;
  front.sc->ismain = true;
  water().onTriggerEnter(*front.hips);
  auto* rig = g->scene().findObjectOfType<game::FollowTarget>(true);
  EXPECT_EQ(rig->target.get(), behind.anchor);
  EXPECT_TRUE(behind.sc->ismain);
  EXPECT_FALSE(front.sc->ismain);
  EXPECT_FALSE(front.sc->flying) << "the landed one swims";
  EXPECT_EQ(score->landingscore, "?") << "only the last flyer is graded";
  EXPECT_EQ(g->scene().findObjectOfType<game::ProceduralManager>()->target.get(), &behind.hips->transform());
}

// The first contact leaves a bouncepower of 1/16 and the second halves it to 1/32. The third only
// clears canbounce, without grading, and the fourth is graded like an ordinary landing. Each wait
// of 0.6 s outlasts the half-second contact lock; with a shorter one the next contact would be
// ignored and the count of bounces would be off.
TEST_F(LandingTest, WaterBouncesHalveThenEnd) {
  start("WaterBounce");
  TestMinion m = makeMinion(g->scene(), {0, -37, 60});
  g->frames(1);
  m.fly();
  m.sc->ismain = m.sc->flying = true;
  game::LandSc& w = water();
  w.onTriggerEnter(*m.hips);
  EXPECT_FLOAT_EQ(w.bouncepower, 0.0625f);
  g->seconds(0.6f);
  w.onTriggerEnter(*m.hips);
  EXPECT_FLOAT_EQ(w.bouncepower, 0.03125f);
  g->seconds(0.6f);
  w.onTriggerEnter(*m.hips);  // ends the bouncing, lands nothing
  EXPECT_FALSE(w.canbounce);
  EXPECT_EQ(score->landingscore, "?");
  g->seconds(0.6f);
  w.onTriggerEnter(*m.hips);
  EXPECT_NE(score->landingscore, "?") << "a later contact lands normally";
}

// Both colliders belong to one minion, so the lock must hold for the whole body and not for each
// bone. The speed of -5 is a probe: a contact that counts clears it to 0, a locked one leaves it
// alone.
TEST_F(LandingTest, TwoBonesWithinASecondBounceOnce) {
  start();
  TestMinion m = makeMinion(g->scene(), {200, 0, 0}, 2);
  g->frames(1);
  m.fly();
  auto& pad = *g->scene().findObjectOfType<game::TrampolineSc>();
  g->frames(1);
  m.fly();
  pad.onTriggerEnter(*m.hips);
  m.body->setVelocity({0, -5, 0});
  pad.onTriggerEnter(*m.sc->rigs[1]->colliders()[0]);
  EXPECT_FLOAT_EQ(m.body->velocity().y, -5) << "the second bone is locked out";
  g->seconds(1.1f);
  // The probe is set again because the speed may have changed during the wait. It is read straight
  // after the contact, before a physics step can turn the bounce force into upward speed.
  m.body->setVelocity({0, -5, 0});
  pad.onTriggerEnter(*m.hips);
  EXPECT_FLOAT_EQ(m.body->velocity().y, 0) << "the lock lasts 1 s";
}

TEST_F(LandingTest, EveryTrampolineSettlesOnThePlain) {
  start();
  for (auto* t : g->scene().findObjectsOfType<game::TrampolineSc>()) EXPECT_FLOAT_EQ(t->transform().position().y, -35);
}

// The start position is read only after the castle has come to rest, or its own arrival would be
// counted as part of the push. Each wait of 2.1 s covers the push and also the trampoline's lock
// of 1 s. The store keeps the number of pushes, not the distance: after two hits the castle is 100
// further on and castleposz is 2.
TEST_F(LandingTest, CastleTrampolinePushesTheCastleOn) {
  start();
  g->seconds(1.2f);  // the castle has reached its place
  Transform& castle = g->object("Castle").transform();
  auto& pad = *g->object("CastleTrampoline").getComponent<game::TrampolineSc>();
  TestMinion m = makeMinion(g->scene(), {200, 0, 0});
  g->frames(1);
  m.fly();
  const float z0 = castle.position().z;
  for (int hit = 1; hit <= 2; ++hit) {
    pad.onTriggerEnter(*m.hips);
    g->seconds(2.1f);
    EXPECT_NEAR(castle.position().z, z0 + 50 * hit, 1e-3f);
    EXPECT_EQ(g->store().getInt("castleposz"), hit);
  }
}

TEST_F(LandingTest, CrashesOutsideTheCorridorKill) {
  start();
  struct Case {
    Vec3 at;
    // The corridor reaches 12 to either side and starts at z 15, edges included. The second case
    // is too short, the third one unit too far to the side, and the last lies on both edges at
    // once and lives.
    bool dies;
  } cases[] = {{{0, -37, 40}, false}, {{0, -37, 10}, true}, {{13, -37, 40}, true}, {{-12, -37, 15}, false}};
  for (const Case& c : cases) {
    TestMinion m = makeMinion(g->scene(), c.at);
    g->frames(1);
    m.fly();
    m.sc->flying = true;
    GameObject& rock = g->scene().createObject("Rock");
    auto& hips = m.hips->gameObject().addComponent<game::HipsSc>();
    physics::Collision hit;
    hit.gameObject = rock;
    hips.onCollisionEnter(hit);
    EXPECT_EQ(m.sc->dead, c.dies) << c.at.x << ", " << c.at.z;
    // This object is as bare as the rock and differs from it in name alone, so the name must be
    // what spares the minion.
    GameObject& other = g->scene().createObject("MinionOther");
    // Clears the death from the rock; otherwise the two fatal positions would carry it into the
    // next check.
    m.sc->dead = false;
    hit.gameObject = other;
    hips.onCollisionEnter(hit);
    EXPECT_FALSE(m.sc->dead) << "another minion is never a crash";
    // Still hanging in the chain, its feet drag over the launch ground.
    m.sc->flying = false;
    hit.gameObject = rock;
    hips.onCollisionEnter(hit);
    EXPECT_FALSE(m.sc->dead) << "a minion not yet thrown never crashes";
  }
}

// A main flight that nothing grades, pays or crashes still ends: the player
// gets "Try Again" and no coins, once it lies still or falls out of the world.
TEST_F(LandingTest, AStrandedMainFlightEndsWithoutPay) {
  struct Case {
    const char* what;
    Vec3 at;
    Vec3 velocity;
    float quietFor, thenEndsWithin;
  } cases[] = {{"lying still", {200, 0, 40}, {0, 0, 0}, 1.5f, 1.5f},
               {"falling out of the world", {200, -45, 40}, {0, -20, 1}, 0.15f, 0.5f}};
  for (const Case& c : cases) {
    // Starts anew for each case, so that gameover and the count of events begin afresh and the
    // expected single event is the case's own.
    start();
    const int money = g->store().getInt("money");
    TestMinion m = makeMinion(g->scene(), c.at);
    g->frames(1);
    m.fly();
    m.sc->flying = m.sc->ismain = true;
    score->landingscore = "1";  // graded by a solid surface, never paid
    m.body->setVelocity(c.velocity);
    g->seconds(c.quietFor);
    EXPECT_FALSE(gm->gameover) << c.what << ": too early";
    g->seconds(c.thenEndsWithin);
    EXPECT_TRUE(gm->gameover) << c.what;
    EXPECT_TRUE(g->object("TryAgain1").activeSelf()) << c.what;
    EXPECT_EQ(g->countEvents({{"event", "game_finished"}, {"completed", false}}), 1) << c.what;
    EXPECT_EQ(g->store().getInt("money"), money) << c.what;
  }
}

// The goal is set to 100 and the hips are put well past it. That furthest exceeds 100 shows the
// distance was read during the slide, so the slide alone holds level_over back. Once isSliding
// falls, the next frame must end the level without any new movement.
TEST_F(LandingTest, GoalReachedWhileSlidingWaitsForTheSlideToEnd) {
  start();
  TestMinion m = makeMinion(g->scene(), {0, -30, 0});
  g->frames(1);
  m.fly();
  gm->mainSlider->setMaxValue(100);
  m.hips->transform().setPosition({0, -30, 100});  // 255 ft
  m.sc->isSliding = true;
  score->target = m.hips->transform();
  g->frames(2);
  EXPECT_GT(score->furthest, 100);
  EXPECT_FALSE(score->level_over);
  m.sc->isSliding = false;
  g->frames(1);
  m.fly();
  EXPECT_TRUE(score->level_over);
}

TEST_F(LandingTest, TripledRewardIsCollected) {
  start();
  score->furthest = 300;
  // Grade 10 over 300 gives 478 on top of the distance, 778 in all. Money() must pay what the
  // counter's goal holds when it is called, 3 * 778 = 2334, and not work the reward out again.
  gm->DoCoins(10);
  auto* won = g->object("TotalWon").getComponent<game::MoneyIncreaser>();
  EXPECT_EQ(won->goal, 778);
  won->goal *= 3;  // what the rewarded video does
  // Read after DoCoins and just before Money(), so that the difference is what Money() alone adds.
  const int before = g->store().getInt("money");
  gm->Money();
  EXPECT_EQ(g->store().getInt("money") - before, 2334);
}

// A castle landing grades 11, one above the best water grade. The distance of 150 is below the
// stored 900, which must stay.
TEST_F(LandingTest, CastleLandingBelowTheBestPaysElevenAndKeepsTheBest) {
  start();
  g->store().setFloat("highscore", 900);
  score->furthest = 150;
  TestMinion m = makeMinion(g->scene(), {0, -36, 100});
  g->frames(1);
  m.fly();
  m.sc->Dance({1, -36, 100});
  EXPECT_EQ(score->landingscore, "11");
  EXPECT_EQ(gm->landingscore, 11);
  EXPECT_EQ(gm->landsubject, "Landed on Castle");
  EXPECT_FLOAT_EQ(g->store().getFloat("highscore"), 900);
  // As a child of the castle the minion is carried along when the castle moves.
  EXPECT_EQ(m.sc->transform().parent(), &g->object("Castle").transform());
  m.sc->Dance({1, -36, 100});
  EXPECT_EQ(g->countEvents({{"event", "game_finished"}, {"completed", true}}), 1) << "one event per attempt";
}

TEST_F(LandingTest, TilesRecycleOnlyPastTheSecondTile) {
  start();
  auto* strip = g->scene().findObjectOfType<game::ProceduralManager>();
  ASSERT_EQ(strip->Waters.size(), 5u);
  EXPECT_FLOAT_EQ(strip->Waters[1]->position().z, 210);
  // Held by reference because the list is reordered later: Waters[0] then names another tile,
  // while rear still names this one.
  Transform& rear = *strip->Waters[0];
  const float rearZ = rear.position().z;
  GameObject& flyer = g->scene().createObject("Flyer");
  flyer.transform().setPosition({0, 0, 210});
  strip->target = flyer.transform();
  g->frames(2);
  EXPECT_EQ(strip->Waters[0].get(), &rear) << "level with the second tile: nothing moves";
  // The comparison is strict, so 210 moved nothing and 210.01 does. The rear tile jumps 385 ahead,
  // which is 77 for each of the five tiles, and goes to the end of the list. The former second
  // tile, at 210, becomes the first.
  flyer.transform().setPosition({0, 0, 210.01f});
  g->frames(1);
  EXPECT_EQ(strip->Waters[4].get(), &rear);
  EXPECT_FLOAT_EQ(rear.position().z, rearZ + 385);
  EXPECT_FLOAT_EQ(strip->Waters[0]->position().z, 210);
}

TEST_F(LandingTest, ResetRenumbersTheMarkersFromFive) {
  start();
  auto* strip = g->scene().findObjectOfType<game::ProceduralManager>();
  // A number left over from a long flight; Reset must not count on from it.
  strip->distind = 40;
  strip->Reset();
  // Cleared posts leave at the end of the frame, so the children can be counted only after one has
  // run.
  g->frames(1);
  Transform& markers = g->object("DistanceCubes").transform();
  // Four children stay at the front and 25 posts follow them. Numbered from 5 at 30 ft a number,
  // the first post reads 5 * 30 = 150, and the last number given is 29, which is what distind
  // holds.
  ASSERT_EQ(markers.childCount(), 4 + 25);
  Transform& first = *markers.child(4);
  EXPECT_FLOAT_EQ(first.position().z, 115);
  EXPECT_EQ(first.child(0)->gameObject().getComponent<game::DistanceSc>()->goal, 150);
  EXPECT_EQ(strip->distind, 29);
}

// Glyph names read off the label, from slot 0 on.
std::vector<std::string> glyphs(game::DistanceSc& label) {
  // Rebuilds the text from where the glyphs stand, not from the order of the children. Each glyph
  // is paired with its slot, and sorting the pairs puts slot 0 first.
  std::vector<std::pair<float, std::string>> slots;
  for (Transform* t : label.transform().children()) {
    // Glyphs of the previous reading remain children until the frame ends and would be mixed in
    // with the new ones.
    if (t->gameObject().destroyPending()) continue;
    // Slots run towards negative x in the label's own space, so the sign is turned to make them
    // count upwards.
    const float slot = -label.transform().inverseTransformPoint(t->position()).x / game::DistanceSc::kSlotWidth;
    slots.emplace_back(slot, t->gameObject().name());
  }
  std::sort(slots.begin(), slots.end());
  std::vector<std::string> out;
  int next = 0;
  for (auto& [slot, name] : slots) {
    // An empty slot becomes "_". Glyphs in slots 0, 1 and 3 thus give t, f, _, 9. The slot is
    // rounded because it was worked out from a position and may be slightly off a whole number.
    while (next < std::lround(slot)) {
      out.push_back("_");
      ++next;
    }
    out.push_back(name.substr(name.find('_') + 1, 1));
    ++next;
  }
  return out;
}

TEST_F(LandingTest, MarkerDigitsReadTheFeet) {
  start();
  auto* label = g->scene().findObjectOfType<game::DistanceSc>();
  using V = std::vector<std::string>;
  struct Case {
    int goal;
    // Slot 0 is the right-hand end, so the text reads backwards: "150 ft" comes out as t, f, a
    // gap, 0, 5, 1. A goal of 0 shows the unit and no digit.
    V read;
  } cases[] = {{0, {"t", "f"}}, {9, {"t", "f", "_", "9"}}, {150, {"t", "f", "_", "0", "5", "1"}}};
  for (const Case& c : cases) {
    label->goal = c.goal;
    label->DotheIt();
    EXPECT_EQ(glyphs(*label), c.read) << c.goal;
    g->frames(1);
  }
}

// Seen down the course, the posts far ahead crowd together near the horizon,
// and the side posts' readings are kept at the screen's edge: readings that
// would sit on each other leave the nearer one, so none covers another, and
// none goes under the progress bar and distance pill at the top.
TEST_F(LandingTest, MarkerReadingsNeverCoverEachOtherTheNearestShows) {
  start();
  g->seconds(1);  // the opening camera moves are over
  auto& rig = *g->scene().findObjectOfType<game::FollowTarget>(true);
  rig.target = nullptr;  // the camera stays where it is put
  auto& readings = *g->object("MarkerLabels").getComponent<game::MarkerLabels>();
  const float ownDigitsRead = readings.ownDigitsRead;
  readings.ownDigitsRead = 1e9f;  // every post needs its reading here
  for (float pitch : {8.0f, 35.0f}) {
    rig.transform().setPosition({0, scenes::kWaterY + 12, 20});
    rig.transform().setRotation(quatFromEuler({pitch, 0, 0}));
    g->frames(2);
    struct Shown {
      Vec2 at;
      int feet;
    };
    std::vector<Shown> shown;
    for (auto& label : g->object("MarkerLabels").getComponent<game::MarkerLabels>()->labels) {
      if (!label->activeSelf()) continue;
      const std::string words = label->getComponent<ui::Text>()->text();
      // stoi stops at the space, so "150 ft" gives 150.
      shown.push_back({label->getComponent<ui::RectTransform>()->anchoredPosition(), std::stoi(words)});
    }
    ASSERT_GE(shown.size(), 1u) << pitch;
    // Turns the viewport height from pixels into canvas units, the measure in which the labels'
    // anchored positions are given.
    const float top = render::Camera::main(g->scene())->view().viewport.y /
                      g->object("CanvasMain").getComponent<ui::Canvas>()->scaleFactor();
    int nearest = 1 << 30;
    for (auto& m : g->scene().findObjectsOfType<game::DistanceSc>())
      if (m->goal > 0 && m->transform().position().z > 20 + 8) nearest = std::min(nearest, m->goal);
    bool nearestShown = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      nearestShown = nearestShown || shown[i].feet == nearest;
      for (std::size_t j = 0; j < i; ++j) {
        const Vec2 d = glm::abs(shown[i].at - shown[j].at);
        // Two readings cover each other only when they are close in both directions; side by side
        // at one height they may stay if 180 apart.
        EXPECT_FALSE(d.x < 180 && d.y < 56) << shown[i].feet << " ft on " << shown[j].feet << " ft, pitch " << pitch;
      }
      EXPECT_LT(shown[i].at.y, top - 300) << shown[i].feet << " ft under the bar, pitch " << pitch;
    }
    EXPECT_TRUE(nearestShown) << "the nearest post ahead, " << nearest << " ft, pitch " << pitch;
  }
  // Right by a post its own digits read; a reading would say them again.
  readings.ownDigitsRead = ownDigitsRead;
  game::DistanceSc* post = nullptr;
  for (auto* m : g->scene().findObjectsOfType<game::DistanceSc>())
    if (m->goal > 0 && (!post || m->goal < post->goal)) post = m;
  ASSERT_TRUE(post);
  // Seven units before the nearest post and looking level. With the normal ownDigitsRead put back,
  // this is close enough for the post's own digits to serve.
  rig.transform().setPosition(post->transform().position() + Vec3(0, 2.4f, -7));
  rig.transform().setRotation(quatFromEuler({0, 0, 0}));
  g->frames(2);
  for (auto& label : readings.labels)
    if (label->activeSelf())
      EXPECT_NE(label->getComponent<ui::Text>()->text(), std::to_string(post->goal) + " ft") << "beside its own digits";
}

// The readings keep up with the posts: the strip lays more of them ahead as
// a flight goes on, and an attempt's reset clears them and lays them anew.
TEST_F(LandingTest, MarkerReadingsFollowThePostsTheStripLaysAndClears) {
  start();
  g->seconds(1);
  auto& rig = *g->scene().findObjectOfType<game::FollowTarget>(true);
  rig.target = nullptr;  // the camera stays where it is put
  auto& readings = *g->object("MarkerLabels").getComponent<game::MarkerLabels>();
  readings.ownDigitsRead = 1e9f;  // every post needs its reading here
  auto& strip = *g->scene().findObjectOfType<game::ProceduralManager>();
  auto farthestPost = [&] {
    game::DistanceSc* far = nullptr;
    for (auto* m : g->scene().findObjectsOfType<game::DistanceSc>())
      if (m->goal > 0 && (!far || m->goal > far->goal)) far = m;
    return far;
  };
  // Looking at the farthest post from 30 units before it: its reading shows.
  auto farthestReads = [&] {
    // Looks the farthest post up on each call, so the same check works after the strip has laid
    // more posts and after the reset has replaced them. A pointer kept from before the reset would
    // name a cleared post.
    game::DistanceSc* post = farthestPost();
    if (!post) return false;
    rig.transform().setPosition(post->transform().position() + Vec3(0, 6, -30));
    rig.transform().setRotation(quatFromEuler({8, 0, 0}));
    g->frames(2);
    for (auto& label : readings.labels)
      if (label->activeSelf() && label->getComponent<ui::Text>()->text() == std::to_string(post->goal) + " ft") return true;
    return false;
  };
  ASSERT_TRUE(farthestReads());
  // Keeps the number and not the post, since the reset must bring back a farthest post with the
  // same number, though not the same object.
  const int before = farthestPost()->goal;
  ASSERT_TRUE(strip.Waters[0]);
  strip.Randomize(*strip.Waters[0]);  // lays the next posts ahead
  EXPECT_GT(farthestPost()->goal, before);
  EXPECT_TRUE(farthestReads()) << "a post laid after the readings listed theirs";
  strip.Reset();
  g->frames(1);  // the cleared posts go at the end of the frame
  EXPECT_EQ(farthestPost()->goal, before) << "the reset lays the first posts again";
  EXPECT_TRUE(farthestReads()) << "the posts laid anew by the reset";
}

}  // namespace
}  // namespace cf
