// How attempts end: the castle landing counted once, the skipping cohort's
// skips and its sunk minion, the flyer payout after the collect, and the
// level-complete sequence.
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "game_fixture.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/launch_site.h"
#include "landing_scene.h"
#include "ui/money_increaser.h"
#include "ui/score_sc.h"
#include "world/land_sc.h"

namespace cf {
namespace {

using test::makeMinion;
using test::TestMinion;

struct EndingTest : test::LandingScene {
  game::FollowTarget* rig = nullptr;
  void start(const std::string& cohort = "") {
    LandingScene::start(cohort);
    g->seconds(0.5f);  // the new hero's set-up is over
    rig = g->scene().findObjectOfType<game::FollowTarget>(true);
  }
  std::string buttonWords() { return g->object("TryAgain1").transform().find("Text")->gameObject().getComponent<ui::Text>()->text(); }
  // A second body part under the stand-in's root, beside its hips.
  physics::RigidBody& addBone(TestMinion& m, const char* name, const Vec3& offset) {
    GameObject& bone = g->scene().createObject(name, &m.sc->transform());
    bone.transform().setPosition(m.hips->transform().position() + offset);
    bone.addComponent<physics::SphereCollider>(0.2f);
    auto& rb = bone.addComponent<physics::RigidBody>();
    m.sc->rigs.emplace_back(rb);
    m.bodies = m.sc->rigs;
    return rb;
  }
};

// Two bones of the main minion come down on the castle deck in the same
// physics step: one castle landing, one count, one payment, one event. Also
// when the crash detector got to the minion first and marked it dead.
TEST_F(EndingTest, TwoBonesOnTheCastleInOneStepLandOnce) {
  for (bool markedDeadFirst : {false, true}) {
    start();
    g->seconds(1.2f);  // the castle is in its place
    const Vec3 deck = g->object("Castle").transform().position() + Vec3(0, 1.6f, 0);
    TestMinion m = makeMinion(g->scene(), deck + Vec3(-1, 0.6f, 0));
    physics::RigidBody& foot = addBone(m, "mixamorig:LeftFoot", {2, 0, 0});
    g->frames(1);
    m.fly();
    m.sc->ismain = m.sc->flying = true;
    m.sc->dead = markedDeadFirst;
    gm->levelFinished = false;  // as after a jump
    score->furthest = 150;
    for (auto& b : m.bodies) {
      b->setUseGravity(true);
      b->setVelocity({0, -6, 0});
    }
    const int money = g->store().getInt("money");
    g->seconds(0.5f);
    EXPECT_LT(foot.transform().position().y, deck.y + 0.5f) << "the bones reached the deck";
    EXPECT_EQ(g->store().getInt("castles"), 1) << "dead first: " << markedDeadFirst;
    EXPECT_EQ(score->landingscore, "11");
    EXPECT_TRUE(gm->castle);
    EXPECT_EQ(g->countEvents({{"event", "game_finished"}, {"completed", true}}), 1);
    EXPECT_EQ(g->countEvents({{"event", "game_finished"}}), 1);
    gm->Money();
    const int paid = g->store().getInt("money") - money;
    EXPECT_EQ(paid, static_cast<int>(g->object("TotalWon").getComponent<game::MoneyIncreaser>()->goal));
    EXPECT_GT(paid, 0);
  }
}

// The skipping cohort's skips through the physics step: the water tiles share
// one budget of two skips per attempt; the third contact ends the skipping,
// and the minion, already inside the water volume, gets no new contact and
// sinks. Sinking below -40 lands it where it sank.
TEST_F(EndingTest, SkipsAreTwoPerAttemptAcrossTilesAndASunkMinionLandsWhereItSank) {
  start("WaterBounce");
  gm->levelFinished = false;  // as after a jump
  game::LandSc& nearWater = *g->object("WaterNear").getComponent<game::LandSc>();
  game::LandSc& tile = *g->object("WaterPlaceholder").getComponent<game::LandSc>();
  TestMinion m = makeMinion(g->scene(), {0, scenes::kGroundY + 1, -10});  // the root stays at the launch site
  g->frames(1);
  m.fly();
  m.sc->ismain = m.sc->flying = true;
  ASSERT_TRUE(m.sc->isbounce);
  m.body->setUseGravity(true);
  auto dropAt = [&](float z) {
    m.hips->transform().setPosition({0, scenes::kWaterY + 1.5f, z});
    m.body->setVelocity({0, -6, 0});
    g->seconds(0.6f);
  };
  dropAt(60);
  EXPECT_FLOAT_EQ(nearWater.bouncepower, 0.0625f) << "first skip";
  EXPECT_FLOAT_EQ(tile.bouncepower, 0.0625f) << "shared with every tile";
  dropAt(tile.transform().position().z);
  EXPECT_FLOAT_EQ(tile.bouncepower, 0.03125f) << "second skip, on the next tile";
  EXPECT_FLOAT_EQ(nearWater.bouncepower, 0.03125f);
  m.body->setUseGravity(true);
  m.hips->transform().setPosition({0, scenes::kWaterY + 1.5f, 60});
  m.body->setVelocity({0, -2, 0});
  g->seconds(0.6f);
  EXPECT_FALSE(nearWater.canbounce) << "the third contact ends the skipping";
  EXPECT_FALSE(tile.canbounce);
  EXPECT_EQ(score->landingscore, "?") << "and lands nothing";
  EXPECT_EQ(g->countEvents({{"event", "game_finished"}}), 0);
  g->seconds(2);
  EXPECT_LT(m.body->transform().position().y, -40) << "sank";
  EXPECT_NE(score->landingscore, "?") << "landed where it sank";
  EXPECT_TRUE(gm->gameover);
  EXPECT_EQ(g->countEvents({{"event", "game_finished"}, {"completed", true}}), 1);
  EXPECT_EQ(g->countEvents({{"event", "game_finished"}}), 1);
  EXPECT_TRUE(g->object("TryAgain1").activeSelf());
  EXPECT_EQ(buttonWords(), "Continue");
  EXPECT_NEAR(m.sc->truePosZ, 60, 1) << "the swimmer keeps its own place, not the root's";
}

// The collect pays up to two flyers besides the followed one their own
// distance, one after the other, and then the next attempt starts.
TEST_F(EndingTest, CollectPaysTheOtherFlyersTheirOwnDistance) {
  // The distance label that the flight shows, and the collect counts down.
  auto showDistance = [&] {
    GameObject& panel = g->object("distpanel");
    panel.setActive(true);
    panel.transform().find("dist")->gameObject().setActive(true);
  };
  struct Case {
    const char* what;
    int flyers;
    bool deadFlyer, goalReached, ouch;
    int flyerCoins;
    const char* words;
    bool movesOn;  // the payout itself starts the next attempt
  } cases[] = {
      {"two flyers", 2, false, false, true, 278, "Continue", true},
      {"three flyers", 3, false, false, true, 278 + 150, "Continue", true},
      {"a dead flyer", 2, true, false, false, 0, "Try Again", true},
      {"the goal already reached", 3, false, true, true, 0, "Next Level", false},
  };
  for (const Case& c : cases) {
    start();
    const float z[3] = {100, 200, 115};  // 278 and 150 coins for the second and third
    std::vector<TestMinion> flyers;
    // Far to the side, where no trampoline or water touches them.
    for (int i = 0; i < c.flyers; ++i) flyers.push_back(makeMinion(g->scene(), {200, 0, z[i]}));
    g->frames(1);
    if (c.deadFlyer) flyers[1].sc->dead = true;
    score->furthest = 200;
    showDistance();
    gm->DoCoins(5);
    rig->Flyers.clear();
    for (auto& f : flyers) rig->Flyers.emplace_back(f.anchor);
    rig->target = flyers[0].anchor;
    score->target = flyers[0].anchor;
    if (auto* hero = gm->newpar->getComponentInChildren<game::ManSc>()) hero->onceouch = c.ouch;
    if (c.goalReached) {
      gm->mainSlider->setValue(gm->mainSlider->maxValue());
      score->level_over = true;
      score->endonce = false;  // the level-complete sequence has its own test
    }
    const Ref<GameObject> heroBefore = gm->newpar;
    const int money = g->store().getInt("money");
    const int reward = static_cast<int>(g->object("TotalWon").getComponent<game::MoneyIncreaser>()->goal);
    gm->Money();
    EXPECT_EQ(buttonWords(), c.words) << c.what;

    g->seconds(4);
    EXPECT_EQ(g->store().getInt("money") - money - reward, c.flyerCoins) << c.what;
    EXPECT_EQ(gm->newpar != heroBefore, c.movesOn) << c.what << ": a new hero waits";
    if (!c.movesOn) EXPECT_TRUE(g->object("TryAgain1").activeSelf()) << c.what << ": the player goes on";
  }
}

// An attempt that ends beyond the goal runs the level-complete sequence once;
// one that ends short of it never does.
TEST_F(EndingTest, LevelCompleteRunsOnceBeyondTheGoalAndNeverShortOfIt) {
  for (bool beyond : {false, true}) {
    start();
    auto* minion = g->scene().findObjectOfType<game::MinionSc>();
    Transform* anchor = minion->bodyRoot()->child(2);
    rig->target = anchor;
    score->target = anchor;
    gm->gameover = true;
    gm->mainSlider->setValue(beyond ? gm->mainSlider->maxValue() : gm->mainSlider->maxValue() - 1);
    auto* camera = render::Camera::main(g->scene());
    const Color sky = camera->backgroundColor;
    g->frames(2);
    EXPECT_EQ(score->level_over, beyond);
    EXPECT_EQ(!score->endonce, beyond);
    EXPECT_EQ(rig->over, beyond);
    EXPECT_FALSE(g->object("TryAgain1").activeSelf()) << "not yet";
    EXPECT_EQ(g->object("Checkered").transform().child(0)->gameObject().activeSelf(), beyond) << "the finish line";
    g->seconds(3.1f);
    EXPECT_EQ(g->object("TryAgain1").activeSelf(), beyond) << "shown after 3 s";
    if (beyond) {
      EXPECT_EQ(buttonWords(), "Next Level");
      EXPECT_NE(camera->backgroundColor.b, sky.b) << "the sky is turning";
      EXPECT_EQ(rig->target->gameObject().name(), minion->bodyRoot()->childAt({3, 0})->gameObject().name())
          << "the camera follows the figure falling into the sky";
    }
  }
}

}  // namespace
}  // namespace cf
