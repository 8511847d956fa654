/*
 * Drives a loaded game through retries and resets, and checks what the next attempt inherits: the
 * crowd, the hero rig, the hidden items, the level and the world. Tests call the GameManager
 * directly, let game time run, and then read the scene, the store and the event counts. The wait
 * matters because a reset spreads its work over several frames. Objects expected to disappear are
 * held through Ref, which turns false once they are gone, whereas gm is a raw pointer that a scene
 * reload leaves dangling.
 */
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "flow/rules.h"
#include "game_fixture.h"
#include "hero/man_sc.h"
#include "minions/minion_ai.h"
#include "minions/minion_sc.h"
#include "ui/score_sc.h"

namespace cf {
namespace {

using test::GameFixture;

struct AttemptTest : ::testing::Test {
  std::unique_ptr<GameFixture> g;
  game::GameManager* gm = nullptr;
  // Replaces any earlier game, so pointers taken before a second call are invalid. The store is
  // filled before loadGame() so that the scene's set-up already finds the value.
  void start(std::uint64_t seed = 7) {
    g = std::make_unique<GameFixture>(test::GameOptions{.seed = seed});
    g->store().setInt("didtut", 1);
    g->loadGame();
    g->frames(30);
    gm = g->scene().findObjectOfType<game::GameManager>();
  }
  int minions() { return static_cast<int>(g->scene().findObjectsOfType<game::MinionSc>().size()); }
  // A retry through the continue button's method, then the whole reset.
  void retry() {
    gm->TryAgain();
    g->seconds(1.5f);
  }
};

TEST_F(AttemptTest, TryAgainCancelsAPendingCallSoOneRetryRuns) {
  start();
  // Due after 0.1 s, well inside the 1.5 s wait below. If the direct call did not cancel it, a
  // second interstitial would be counted.
  gm->invoke("TryAgain", 0.1f);
  gm->TryAgain();
  g->seconds(1.5f);
  EXPECT_EQ(g->countEvents({{"event", "interstitial_shown"}}), 1);
}

// A tap on "Try Again" while the flyer payout's own call is on its way, or a
// second tap before the advert closes: one retry, one level.
TEST_F(AttemptTest, ASecondTryAgainBeforeTheFirstIsDoneChangesNothing) {
  for (bool goalReached : {false, true}) {
    start();
    g->store().setInt("level", 3);
    // Chooses the path: with the goal reached the level moves from 3 to 4, otherwise the same
    // level is tried again.
    g->scene().findObjectOfType<game::scoreSc>()->level_over = goalReached;
    const int before = minions();
    gm->TryAgain();
    gm->TryAgain();
    g->seconds(1.5f);
    EXPECT_EQ(g->countEvents({{"event", "interstitial_shown"}}), 1) << goalReached;
    if (goalReached) {
      EXPECT_EQ(g->store().getInt("level"), 4);
      // Reaching the goal reloads the scene, as the world-nine test checks, so gm and the earlier
      // crowd count no longer apply.
      continue;
    }
    // One reset adds one or two minions, so growth above two would mean that both calls had run.
    EXPECT_LE(minions() - before, 2);
    retry();
    EXPECT_EQ(g->countEvents({{"event", "interstitial_shown"}}), 2) << "the next attempt's retry works";
  }
}

TEST_F(AttemptTest, TheCrowdGrowsByOneOrTwoAndTheHeroIsNew) {
  // Gathers the growth seen over 16 fixed seeds. The final comparison needs both 1 and 2 to occur
  // and no other value.
  std::set<int> growth;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    start(seed);
    Ref<GameObject> oldRig(gm->newpar);
    const int before = minions();
    retry();
    growth.insert(minions() - before);
    EXPECT_FALSE(oldRig) << "the flown rig is gone";
    EXPECT_TRUE(gm->newpar);
    EXPECT_TRUE(g->object("CanvasMain").transform().find("Jumper")->gameObject().activeSelf());
  }
  EXPECT_EQ(growth, (std::set<int>{1, 2}));
}

// A level played for long keeps its crowd within the cap: the walking crowd
// still grows, the minions of earlier flights make room, the oldest first.
TEST_F(AttemptTest, TheCrowdStaysWithinItsCapAndTheWalkingCrowdStillGrows) {
  start();
  auto walking = [&] { return static_cast<int>(g->scene().findObjectsOfType<game::MinionAI>().size()); };
  std::vector<game::MinionSc*> all = g->scene().findObjectsOfType<game::MinionSc>();
  ASSERT_EQ(all.size(), 20u);
  // Relies on the search returning the oldest minions first. Four of 20 become ragdolls and leave
  // the walking count, which gives the 16 asserted below.
  for (int i = 0; i < 4; ++i) all[static_cast<std::size_t>(i)]->MakeRagdoll();  // flown in earlier attempts
  Ref<game::MinionSc> firstFlown(all[0]), lastFlown(all[3]);
  g->frames(1);
  ASSERT_EQ(walking(), 16);
  // The crowd is already at 20, so each newcomer displaces a flown minion: if two come, 18 walking
  // and 2 flown remain. At most two retire, which is why the fourth oldest must survive.
  gm->crowdMax = 20;
  retry();
  const int grown = walking() - 16;
  EXPECT_GE(grown, 1);
  EXPECT_LE(grown, 2);
  EXPECT_EQ(minions(), 20) << "as many flown ones retired as walking ones came";
  EXPECT_FALSE(firstFlown) << "the oldest flown minion goes first";
  EXPECT_TRUE(lastFlown);
  // Once the walking crowd alone fills the cap, nobody comes.
  gm->crowdMax = walking();
  for (int i = 0; i < 3; ++i) retry();
  EXPECT_EQ(minions(), gm->crowdMax);
  EXPECT_EQ(walking(), gm->crowdMax);
}

TEST_F(AttemptTest, ASecondResetWhileOneRunsFollowsItInsteadOfTearingItApart) {
  start();
  const int before = minions();
  gm->Reset2();
  // Few enough frames that the first reset is still under way when the second is asked for.
  g->frames(3);
  gm->Reset3();  // a height purchase in the middle of a retry
  g->seconds(3);
  EXPECT_EQ(g->scene().findObjectsOfType<game::ManSc>().size(), 1u);
  EXPECT_TRUE(gm->newpar);
  const int grown = minions() - before;
  // Each reset adds one or two minions, so two of them add between two and four.
  EXPECT_GE(grown, 2) << "both resets ran";
  EXPECT_LE(grown, 4);
  EXPECT_TRUE(g->object("CanvasMain").transform().find("Jumper")->gameObject().activeSelf());
}

TEST_F(AttemptTest, AnAttemptThatCaughtNobodyStartsTheNextHeroLower) {
  start();
  gm->connectedMax = 0;  // nobody may take hold
  g->tap();
  g->seconds(10.5f);
  ASSERT_TRUE(g->scene().findObjectOfType<game::ManSc>()->doextra);
  // Counted before the retry, because the retry itself adds minions. The expected extra is 0.05
  // for each minion of the old crowd, so 20 of them would give 1.0.
  const int crowd = minions();
  retry();
  EXPECT_NEAR(gm->extra, 0.05f * crowd, 1e-4);
  EXPECT_NEAR(gm->newpar->transform().position().y, game::rules::heroRigY(1, gm->extra), 1e-4);
  for (auto* m : g->scene().findObjectsOfType<game::MinionSc>()) EXPECT_LE(m->extra, 0.5f);
}

TEST_F(AttemptTest, TheFirstRetryBringsTheHiddenItemsBackOnce) {
  start();
  ASSERT_FALSE(gm->tutitems.empty());
  GameObject& item = *gm->tutitems.front();
  const float hidden = item.transform().position().y;
  retry();
  EXPECT_EQ(g->store().getInt("shouldHideUI"), 1);
  // Hidden items are parked 9999 units too high, and the first retry lowers them by that amount. A
  // second shift would sink them out of place, hence the check after another retry.
  EXPECT_NEAR(item.transform().position().y, hidden - 9999, 1);
  const float shown = item.transform().position().y;
  retry();
  EXPECT_NEAR(item.transform().position().y, shown, 1e-3) << "later retries leave them";
}

TEST_F(AttemptTest, ReachingTheGoalInWorldNineLeadsToWorldOneWithEverythingReset) {
  start();
  // Nine is the last world, so the next one wraps round to 1.
  g->store().setInt("nextterr", 9);
  g->store().setInt("castleposz", 3);
  for (const std::string& key : gm->StorePrefs) g->store().setInt(key, 4);
  g->scene().findObjectOfType<game::scoreSc>()->level_over = true;
  // The reload destroys the manager, so the test asks this Ref afterwards and does not touch gm
  // again.
  Ref<game::GameManager> old(gm);
  gm->TryAgain();
  g->seconds(0.5f);
  EXPECT_EQ(g->store().getInt("level"), 2);
  EXPECT_EQ(g->store().getInt("nextterr"), 1);
  EXPECT_EQ(g->store().getInt("castleposz"), 0);
  for (const std::string& key : {"height", "launchfactor", "flipfactor", "boostfactor", "connectedmax", "bonuscoins"})
    EXPECT_EQ(g->store().getInt(key), 1) << key;
  // The scene came back for level 2 with its goal.
  EXPECT_FALSE(old) << "the scene was reloaded";
  EXPECT_NE(g->scene().findObjectOfType<game::GameManager>(), nullptr);
}

}  // namespace
}  // namespace cf
