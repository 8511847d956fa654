/*
 * Starts the game through GameFixture and checks what it settles into: HUD texts, sky and fog,
 * terrain, store items, the hand count and the handling of a lost scene object. Saved values go
 * into the store after the fixture is built but before loadGame(), so that the start finds them.
 * Some frames then run before anything is checked. The tables of cases build a new fixture in each
 * pass, so one case does not start from another's scene.
 */
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "game_fixture.h"
#include "platform/render/render_settings.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace cf {
namespace {

using test::GameFixture;

// The lookup's result is used unchecked, so the object passed in must hold a Text.
std::string textOf(GameObject& o) { return o.getComponentInChildren<ui::Text>(true)->text(); }

TEST(GameStart, FreshInstallShowsLevelOneWithItsGoalAndNoBest) {
  GameFixture g;
  g.loadGame();
  g.frames(90);
  EXPECT_EQ(textOf(g.object("LevelTextReal")), "1");
  EXPECT_EQ(textOf(g.object("best")), "Best:\n0 ft");
  auto* bar = g.object("MainSlider").getComponent<ui::Slider>();
  EXPECT_EQ(bar->maxValue(), 500);
  // The flag's depth follows from the goal on the bar: 500 / 1.5 + 15 = 348.33.
  EXPECT_NEAR(g.object("Flag").transform().position().z, 500 / 1.5f + 15, 1e-3);
  EXPECT_EQ(g.store().getFloat("level_highscore"), 0.0f);
  EXPECT_EQ(g.scene().findObjectsOfType<game::GameManager>().size(), 1u);
}

TEST(GameStart, SkyAndFogByWorld) {
  struct Case {
    int world;
    bool blueG, mountains;
    bool blackFog;
  };
  const Case cases[] = {{1, true, true, false}, {5, true, false, true}, {8, true, false, true}, {9, false, false, true}};
  for (const Case& c : cases) {
    GameFixture g;
    g.store().setInt("nextterr", c.world);
    g.loadGame();
    g.frames(2);
    auto& look = g.world().service<render::RenderSettings>();
    auto* gm = g.scene().findObjectOfType<game::GameManager>();
    EXPECT_EQ(g.scene().find("BlueG") != nullptr, c.blueG) << c.world;
    EXPECT_EQ(g.scene().find("mountains") != nullptr, c.mountains) << c.world;
    EXPECT_EQ(look.fogColor == Color::black(), c.blackFog) << c.world;
    // World 9 has black fog too, so it has to be asked about first: 1 gets the normal sky, 5 and 8
    // the black one, 9 the purple one.
    const auto& expectedSky = c.world == 9 ? gm->purplesky : (c.blackFog ? gm->blacksky : gm->normalsky);
    EXPECT_EQ(look.skybox, expectedSky) << c.world;
    EXPECT_EQ(look.fogEndDistance, 150) << "the hero pushes every world's fog to 150";
    // The world's own terrain, and only it.
    for (std::size_t i = 0; i < gm->Terrains.size(); ++i)
      EXPECT_EQ(gm->Terrains[i]->activeSelf(), static_cast<int>(i) == c.world - 1) << c.world << " " << i;
  }
}

TEST(GameStart, StoreItemsComeOnePerTwoAttemptsUnlessAdvertsAreOff) {
  struct Case {
    int attempts;
    bool cm;
    int shown;
  };
  // Halves are rounded down: 3 attempts show 1 item and 12 show 6. With the cm panel the six show
  // even at 0 attempts.
  for (const Case& c : {Case{0, false, 0}, Case{3, false, 1}, Case{12, false, 6}, Case{0, true, 6}}) {
    GameFixture g({.cmPanel = c.cm});
    g.store().setInt("attempts", c.attempts);
    g.store().setInt("didtut", 1);
    g.loadGame();
    g.frames(2);
    Transform& panel = *g.scene().findObjectOfType<game::GameManager>()->storePanel;
    int shown = 0;
    for (int i = 0; i < 6; ++i) shown += panel.child(i)->gameObject().activeSelf();
    EXPECT_EQ(shown, c.shown) << c.attempts << (c.cm ? " cm" : "");
  }
}

TEST(GameStart, JetpackWritesTwoHandsBeforeAnythingReadsIt) {
  GameFixture g({.cohort = "Jetpack"});
  g.loadGame();
  g.frames(1);
  EXPECT_EQ(g.store().getInt("connectedmax"), 2);
  // The stored value alone would not prove the order: had the manager read before the write, its
  // own field would differ from 2.
  EXPECT_EQ(g.scene().findObjectOfType<game::GameManager>()->connectedMax, 2);
}

// A scene that lost an object the game relies on: the start stops at the
// first lookup in a development build, and goes on without it in a player's.
void startWithoutTheFlag() {
  GameFixture g;
  g.loadGame();
  // Renamed after loading but before the first frame, so the start's lookup by name misses
  // although the object still exists.
  g.object("Flag").setName("Flag (removed)");
  g.frames(2);
  // An abort rather than an expectation, since this also runs inside a death test's child, where
  // only the way it dies and its output count.
  if (!g.scene().find("missing Flag")) std::abort();
}

#ifdef NDEBUG
TEST(GameStart, AMissingSceneObjectIsReplacedByAnEmptyStandIn) { startWithoutTheFlag(); }
#else
TEST(GameStartDeathTest, AMissingSceneObjectStopsTheStart) {
  // The threadsafe style runs the test binary anew for the dying child instead of only forking a
  // process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(startWithoutTheFlag(), "scene contract broken: no object \"Flag\"");
}
#endif

}  // namespace
}  // namespace cf
