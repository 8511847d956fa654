// The CM panel in the game scene: what it loads, saves and applies, and its buttons.
#include <gtest/gtest.h>

#include <string>

#include "cm/cm_manager.h"
#include "cm/cm_rules.h"
#include "game_fixture.h"
#include "flow/game_manager.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "hero/shown_with.h"
#include "minions/minion_sc.h"
#include "platform/colorpicker/color_picker.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace cf {
namespace {

using test::GameFixture;

// Loads the game scene with the CM panel for each test and reaches its widgets by path. The
// helpers dereference what they find, so the paths and components named in a test have to exist in
// the scene.
class CMPanelTest : public ::testing::Test {
 protected:
  explicit CMPanelTest(bool cmBuild = true) : g({.cohort = "", .cmPanel = cmBuild}) {}
  void SetUp() override {
    g.store().setInt("didtut", 1);
    g.loadGame();
    g.frames(2);  // start loads the widgets; the end of the first frame saves and applies
  }
  // Looked up on each call because some tests load the scene again, and a manager kept from before
  // would belong to the old one.
  game::CMManager& manager() { return *g.scene().findObjectOfType<game::CMManager>(true); }
  Transform& panel(std::string_view path) { return *g.object("CMCanvas").transform().find(path); }
  Transform& canvas(std::string_view path) { return *g.object("CanvasMain").transform().find(path); }
  // Switch k sits under child k + 1 of Hide, so hide(0) skips the first child and hide(11) reads
  // child 12; the bar itself is on that row's first child.
  ui::Scrollbar& hide(int k) { return *panel("CMPanel/Hide").child(k + 1)->child(0)->gameObject().getComponent<ui::Scrollbar>(); }
  ui::InputField& uiField(int i) { return *panel("CMPanel/UI").child(i)->child(0)->gameObject().getComponent<ui::InputField>(); }
  ui::InputField& otherField(std::string_view name) {
    return *panel("CMPanel/Other").find(name)->child(0)->gameObject().getComponent<ui::InputField>();
  }
  template <class T>
  T& on(Transform& t) {
    return *t.gameObject().getComponent<T>();
  }
  colorpicker::ColorPicker& picker() { return on<colorpicker::ColorPicker>(panel("ColorPicker")); }
  float scale(std::string_view path) { return canvas(path).localScale().x; }

  GameFixture g;
};

// Runs the same SetUp with the CM panel option off. manager() still finds a CMManager in this
// scene, which is what lets the minion test call it.
struct CMPanelInAPlainBuild : CMPanelTest {
  CMPanelInAPlainBuild() : CMPanelTest(false) {}
};

TEST_F(CMPanelTest, AFreshInstallLooksAsTheDefaultsSay) {
  const store::Store& s = g.store();
  EXPECT_EQ(render::Camera::main(g.scene())->fieldOfView, 60);
  auto* rig = g.scene().findObjectOfType<game::FollowTarget>(true);
  EXPECT_EQ(rig->offset, Vec3(0, 5.786f, 2.5167f));
  // None of the expected values is -1, so the fallback makes a key that was never written fail.
  // The defaults therefore have to be in the store after start and not only in the widgets.
  for (auto [key, value] : {std::pair{"cam3y", 5.0f}, {"cam3z", -5.0f}, {"cam3a", 45.0f}, {"cam2b", 0.0f},
                            {"cam1b", 180.0f}, {"CM_camdistance2", 15.0f}, {"CM_FOV", 1.0f}})
    EXPECT_EQ(s.getFloat(key, -1), value) << key;
  EXPECT_EQ(s.getInt("CM_track", -1), 0);
  EXPECT_EQ(s.getInt("CM_trail", -1), 1);
  EXPECT_FALSE(manager().armfix);
  EXPECT_TRUE(manager().trailon);
  EXPECT_FALSE(panel("Track").gameObject().activeSelf());
  for (int k = 0; k < game::cm::kHideSwitches; ++k) EXPECT_EQ(s.getInt("CM_Hide_" + std::to_string(k), -1), 1) << k;
  auto& hero = on<render::MeshRenderer>(*g.object("ManRag2").transform().child(1));
  EXPECT_TRUE(hero.enabled());
  EXPECT_EQ(hero.material().color, Color(0, 123 / 255.0f, 123 / 255.0f, 1));
}

// Each interface switch off, then on again: what it hides and how it comes back.
TEST_F(CMPanelTest, EveryInterfaceSwitchActsOnItsRow) {
  // A hidden Scale row has a local scale of zero; TextOn and ImageOn rows have their text or image
  // component disabled instead, and for them the on value is not read.
  enum Kind { Scale, TextOn, ImageOn };
  struct Row {
    int k;
    const char* path;
    Kind kind;
    float on;  // the scale when on
  };
  // One switch may own several rows, as switch 10 does, and landingplus is listed twice because
  // both its scale and its text change. Scales such as 1.2 and 1.875 show that switching on brings
  // back the object's own size and not a plain 1.
  const Row rows[] = {
      {1, "Settings", Scale, 1},         {2, "Volume", Scale, 1},
      {3, "TotalMoney", Scale, 1},       {4, "LevelText/best", Scale, 0.5f},
      {5, "LevelText", Scale, 0.5f},     {6, "BarsGreen", Scale, 1.2f},
      {7, "distpanel/dist", TextOn, 0},  {10, "distpanel2/dist", Scale, 1},
      {10, "distpanel2/flips", Scale, 1}, {10, "distpanel2/crown", Scale, 1},
      {10, "distpanel2/landingplus", Scale, 1}, {10, "distpanel2/Button", Scale, 1.875f},
      {10, "distpanel/highscore", Scale, 1}, {10, "distpanel2/landingplus", TextOn, 0},
      {10, "distpanel2/landingplus/Coin", ImageOn, 0}, {10, "distpanel2", ImageOn, 0},
      {12, "StorePanel", Scale, 0.75f},
  };
  auto check = [&](const Row& r, bool shown) {
    Transform& t = canvas(r.path);
    SCOPED_TRACE(std::to_string(r.k) + " " + r.path);
    if (r.kind == Scale) {
      EXPECT_EQ(t.localScale(), Vec3(shown ? r.on : 0));
    } else if (r.kind == TextOn) {
      EXPECT_EQ(on<ui::Text>(t).enabled(), shown);
    } else {
      EXPECT_EQ(on<ui::Image>(t).enabled(), shown);
    }
  };
  for (const Row& r : rows) {
    hide(r.k).setValue(0);
    manager().UpdateUI2();
    EXPECT_EQ(g.store().getInt("CM_Hide_" + std::to_string(r.k), -1), 0);
    check(r, false);
    hide(r.k).setValue(1);
    manager().UpdateUI2();
    check(r, true);
  }
  // Switches 8 and 9 are only stored.
  hide(8).setValue(0);
  manager().UpdateUI2();
  EXPECT_EQ(g.store().getInt("CM_Hide_8", -1), 0);
}

TEST_F(CMPanelTest, TheSettingsButtonShowsFromHalfWayAndVanishesBelow) {
  hide(1).setNumberOfSteps(0);  // a bar that can stop half way
  // Set without a notification, so ApplyUI alone is what acts on the bar. Half way counts as shown
  // here, although cm::switchValue rounds 0.5 down to 0; the two thresholds differ at exactly one
  // half.
  hide(1).setValueWithoutNotify(0.5f);
  manager().ApplyUI();
  EXPECT_EQ(scale("Settings"), 1);
  hide(1).setValueWithoutNotify(0.49f);
  manager().ApplyUI();
  EXPECT_EQ(scale("Settings"), 0);
}

TEST_F(CMPanelTest, TheOpenerSwitchedOffAllButVanishesYetStillOpensThePanel) {
  hide(11).setValue(0);
  manager().UpdateUI2();
  g.seconds(0.2f);
  auto& opener = on<ui::Image>(panel("CM"));
  EXPECT_FLOAT_EQ(opener.color().a, 1 / 255.0f);
  on<ui::Button>(panel("CM")).click();
  EXPECT_TRUE(panel("CMPanel").gameObject().activeSelf());
  EXPECT_EQ(g.world().time().timeScale, 0);
}

TEST_F(CMPanelTest, SetAllCopiesTheAllSwitchRoundedToEveryInterfaceSwitch) {
  for (float all : {0.4f, 0.6f}) {
    // The other switches start at the opposite of the result, 1 for 0.4 and 0 for 0.6, so a switch
    // that SetAll misses shows up. Without a notification nothing reacts to these values before
    // SetAll runs.
    for (int k = 1; k < game::cm::kHideSwitches; ++k) hide(k).setValueWithoutNotify(all < 0.5f ? 1.0f : 0.0f);
    hide(0).setValueWithoutNotify(all);
    manager().SetAll();
    g.frames(3);
    const int expected = all < 0.5f ? 0 : 1;
    for (int k = 0; k < game::cm::kHideSwitches; ++k) {
      EXPECT_EQ(hide(k).value(), expected) << all << " switch " << k;
      EXPECT_EQ(g.store().getInt("CM_Hide_" + std::to_string(k), -1), expected) << all << " key " << k;
    }
  }
}

TEST_F(CMPanelTest, AColourTextThatDoesNotParseChangesNothing) {
  const Color before = on<ui::Image>(canvas("Settings")).color();
  // Five digits match none of the accepted lengths of 3, 4, 6 or 8, so slot 1 keeps its default
  // green and the button its colour.
  uiField(0).setText("12345");
  manager().UpdateUI2();
  EXPECT_EQ(game::cm::readColor(g.store(), 1), Color(0, 200 / 255.0f, 0, 1));
  EXPECT_EQ(on<ui::Image>(canvas("Settings")).color(), before);
  uiField(0).setText("F00");
  manager().UpdateUI2();
  // The explicit fallback takes the place of the panel's default green, so red has to come from
  // the store. F00 doubles each digit and reads as FF0000.
  EXPECT_EQ(game::cm::readColor(g.store(), 1, Color()), Color(1, 0, 0, 1));
  EXPECT_EQ(on<ui::Image>(canvas("Settings")).color(), Color(1, 0, 0, 1));
  EXPECT_EQ(on<ui::Image>(*canvas("StorePanel").child(0)->child(0)).color(), Color(1, 123 / 255.0f, 0, 123 / 255.0f));
}

TEST_F(CMPanelTest, AConfirmedColourKeepsItsAlphaAndARevertTheColourItBeganWith) {
  // ClickUI_Color counts from 0 and the stored slots from 1: 1 opens slot 2, whose keys begin with
  // col_2, and 4 below opens slot 5.
  manager().ClickUI_Color(1);
  ASSERT_TRUE(panel("ColorPicker").gameObject().activeSelf());
  EXPECT_EQ(picker().color(), Color(1, 123 / 255.0f, 0, 123 / 255.0f)) << "the stored store-button colour";
  picker().pickAlpha(0.5f);
  picker().Confirm();
  g.frames(2);
  EXPECT_EQ(g.store().getFloat("col_2_a", -1), 0.5f);
  EXPECT_FALSE(panel("ColorPicker").gameObject().activeSelf());
  EXPECT_EQ(on<ui::Image>(*canvas("StorePanel").child(2)->child(0)).color().a, 0.5f);

  manager().ClickUI_Color(4);
  const Color began = picker().currentColor();
  picker().pickSaturationValue(1, 1);
  picker().pickHue(0.3f);
  // Without a real change here the revert would have nothing to undo and would prove nothing.
  EXPECT_NE(picker().color(), began);
  picker().Revert();
  g.frames(2);
  EXPECT_EQ(game::cm::readColor(g.store(), 5, Color()), began);
}

TEST_F(CMPanelTest, GoClampsTheWorldAndRefusesALevelThatIsNotOne) {
  struct Case {
    const char* world;
    const char* level;
    int storedWorld, storedLevel;
    bool reloads;
  };
  // World and level are judged one after the other. 12 is clamped to 9 and stored, and 4 with an
  // empty level is stored although the level is refused; an empty world stops before the level, so
  // the valid 3 is not stored. A reload needs both to be accepted.
  const Case cases[] = {
      {"0", "2", 1, 2, true},    {"12", "4", 9, 4, true}, {"", "3", 1, 1, false},
      {"4", "", 4, 1, false},    {"6", "0", 6, 1, false}, {"7", "-", 7, 1, false},
  };
  for (const Case& c : cases) {
    g.store().setInt("nextterr", 1);
    g.store().setInt("level", 1);
    g.loadGame();
    g.frames(2);
    otherField("world").setText(c.world);
    otherField("level").setText(c.level);
    manager().Go();
    g.frames(1);
    EXPECT_EQ(g.store().getInt("nextterr", -1), c.storedWorld) << c.world << " " << c.level;
    EXPECT_EQ(g.store().getInt("level", -1), c.storedLevel) << c.world << " " << c.level;
    EXPECT_EQ(g.scene().index(), c.reloads ? 0 : 1) << c.world << " " << c.level;
  }
}

TEST_F(CMPanelTest, ThePagesStopTimeAndTheCohortButtonGivesItBackFirst) {
  manager().Open();
  EXPECT_EQ(g.world().time().timeScale, 0);
  manager().Next();
  EXPECT_FALSE(panel("CMPanel").gameObject().activeSelf());
  EXPECT_TRUE(panel("CMPanel2").gameObject().activeSelf());
  manager().Prev();
  EXPECT_TRUE(panel("CMPanel").gameObject().activeSelf());
  manager().Cohorter();
  EXPECT_EQ(g.world().time().timeScale, 1);
  EXPECT_FALSE(panel("CMPanel").gameObject().activeSelf());
  EXPECT_EQ(g.countEvents({{"event", "cohort_debug_menu_shown"}}), 1);
}

// A press on the page lands on the panel, never on the launch area below it.
TEST_F(CMPanelTest, TapsOnAnOpenPageDoNotMakeTheHeroJump) {
  manager().Open();
  g.tap({270, 400});
  g.tap({100, 100});
  manager().Close();
  // A jump could wait for time to run again, so thirty frames pass after Close before the hero and
  // the attempts key are checked.
  g.frames(30);
  EXPECT_FALSE(g.object("ManRag2").getComponent<game::ManSc>()->starter);
  EXPECT_FALSE(g.store().hasKey("attempts"));
}

TEST_F(CMPanelTest, DraggingASliderFadesBothPagesAndReleasingBringsThemBack) {
  manager().Open();
  g.frames(1);
  auto& back1 = on<ui::Image>(*panel("CMPanel").child(0));
  auto& back2 = on<ui::Image>(*panel("CMPanel2").child(0));
  const Color colour = back1.color();
  g.engine().input().push({input::PointerAction::Press, {145, 789}});  // the field-of-view slider
  g.frames(2);
  // The expected red, green and blue are those read before the press, so the fade may change
  // nothing but alpha. The second page is checked against the first page's colour, which means
  // both have to share one.
  EXPECT_EQ(back1.color(), Color(colour.r, colour.g, colour.b, 0.5f));
  EXPECT_EQ(back2.color(), Color(colour.r, colour.g, colour.b, 0.5f));
  g.engine().input().push({input::PointerAction::Release, {145, 789}});
  g.frames(2);
  EXPECT_EQ(back1.color(), Color(colour.r, colour.g, colour.b, 1));
  EXPECT_EQ(back2.color(), Color(colour.r, colour.g, colour.b, 1));
}

TEST_F(CMPanelTest, PlacementThreeKeepsItsOwnValuesAcrossAReload) {
  // The widgets in each placement group used here have names beginning with Cam1; the group
  // decides the key. Cam1x under Camera3 is saved as cam3x, and Cam1y under Camera as cam1y.
  on<ui::Slider>(panel("CMPanel2/Camera3/Cam1x/Slider")).setValue(3);
  on<ui::Slider>(panel("CMPanel2/Camera3/Cam1a/Slider")).setValue(20);
  g.frames(1);
  g.loadGame();
  g.frames(2);
  EXPECT_EQ(g.store().getFloat("cam3x", -1), 3);
  EXPECT_EQ(g.store().getFloat("cam3a", -1), 20);
  EXPECT_EQ(g.store().getFloat("cam2x", -1), 0);
  EXPECT_EQ(on<ui::Slider>(panel("CMPanel2/Camera3/Cam1x/Slider")).value(), 3);
}

// Stores red, hidden minions and applies them; true when every minion took both.
bool minionsTakeRedAndHide(GameFixture& g) {
  g.store().setFloat("col_5_r", 1);
  g.store().setFloat("col_5_g", 0);
  g.store().setFloat("col_5_b", 0);
  g.store().setInt("CM_Show_2", 0);
  auto& cm = *g.scene().findObjectOfType<game::CMManager>(true);
  // GetValues comes first, to load the new keys into the widgets; UpdateUI2 saves what the widgets
  // show and would otherwise overwrite the keys with the old state.
  cm.GetValues();
  cm.UpdateUI2();
  // A single minion that misses the colour or stays visible turns the result false; a scene with
  // no minions would give true.
  bool all = true;
  for (game::MinionSc* m : g.scene().findObjectsOfType<game::MinionSc>()) {
    auto& body = *m->transform().child(1)->gameObject().getComponent<render::MeshRenderer>();
    all = all && body.material().color == Color(1, 0, 0, 1) && !body.enabled();
  }
  return all;
}

TEST_F(CMPanelTest, MinionColoursAndVisibilityApplyInACMBuild) { EXPECT_TRUE(minionsTakeRedAndHide(g)); }

TEST_F(CMPanelInAPlainBuild, MinionColoursAndVisibilityNeverApplyWhileAdvertsRun) {
  // False says only that some minion missed one of the two changes, so the loop goes on to check
  // that each body is still drawn.
  EXPECT_FALSE(minionsTakeRedAndHide(g));
  for (game::MinionSc* m : g.scene().findObjectsOfType<game::MinionSc>())
    EXPECT_TRUE(m->transform().child(1)->gameObject().getComponent<render::MeshRenderer>()->enabled());
}

TEST_F(CMPanelTest, PageTwoSwitchesAndTheReticleSliderApply) {
  auto sw = [&](std::string_view path) -> ui::Scrollbar& { return on<ui::Scrollbar>(*panel(path).child(0)); };
  sw("CMPanel2/Other/tracking").setValue(1);
  sw("CMPanel2/Other/arm").setValue(1);
  sw("CMPanel2/Other/trails").setValue(0);
  sw("CMPanel2/Camera3/lock").setValue(1);
  on<ui::Slider>(panel("CMPanel2/Camera3/Cam1d/Slider")).setValue(2);
  g.frames(1);
  EXPECT_TRUE(panel("Track").gameObject().activeSelf());
  EXPECT_TRUE(manager().armfix);
  EXPECT_FALSE(manager().trailon);
  EXPECT_TRUE(manager().sideview);
  EXPECT_EQ(g.object("CubeReticle").transform().localScale(), Vec3(2));
  EXPECT_EQ(g.store().getInt("CM_side", -1), 1);
}

// Applied in the middle of an attempt, the camera takes the placement of the
// phase at once: swinging until the release tap, flying after it.
TEST_F(CMPanelTest, TheCameraTakesThePlacementOfThePhaseWithItsFieldOfView) {
  auto& hero = *g.object("ManRag2").getComponent<game::ManSc>();
  auto* rig = g.scene().findObjectOfType<game::FollowTarget>(true);
  render::Camera& camera = *render::Camera::main(g.scene());
  on<ui::Slider>(panel("CMPanel/Other/CamFOV/Slider")).setValueWithoutNotify(1.2f);
  on<ui::Slider>(panel("CMPanel2/Camera2/Cam1y/Slider")).setValueWithoutNotify(6);
  on<ui::Slider>(panel("CMPanel2/Camera3/Cam1y/Slider")).setValueWithoutNotify(8);
  // connected and releaseonce together pick the phase. With something connected and releaseonce
  // true, the camera takes placement two and a base angle of 75, so 1.2 gives 90; once releaseonce
  // is false it takes placement three and 60, giving 72. With nothing connected it returns to
  // placement one.
  hero.connected = g.object("Minions").transform();
  hero.releaseonce = true;
  manager().UpdateUI2();
  EXPECT_FLOAT_EQ(camera.fieldOfView, 1.2f * 75);
  EXPECT_EQ(rig->offset, Vec3(0, 6, -5));
  hero.releaseonce = false;
  manager().UpdateUI2();
  EXPECT_FLOAT_EQ(camera.fieldOfView, 1.2f * 60);
  EXPECT_EQ(rig->offset, Vec3(0, 8, -5));
  hero.connected = nullptr;
  manager().UpdateUI2();
  EXPECT_EQ(rig->offset, Vec3(0, 5.786f, 2.5167f));
  EXPECT_NEAR(g.scene().findObjectOfType<game::GameManager>()->FOV_mult, 1.2f, 1e-6f);
}

TEST_F(CMPanelTest, TheHeroCanBeHiddenAndTheWalletFilled) {
  on<ui::Scrollbar>(*panel("CMPanel/Minion").child(0)->child(2)).setValue(0);
  g.frames(1);
  EXPECT_FALSE(on<render::MeshRenderer>(*g.object("ManRag2").transform().child(1)).enabled());
  // The worn pieces are checked one frame after the body, which leaves them time to follow its
  // state.
  g.frames(1);
  const auto worn = g.object("ManRag2").getComponentsInChildren<game::ShownWith>();
  ASSERT_FALSE(worn.empty()) << "the hero wears a cap and gloves";
  for (game::ShownWith* piece : worn)
    EXPECT_FALSE(piece->gameObject().getComponent<render::MeshRenderer>()->enabled()) << "floating over a hidden hero";
  EXPECT_EQ(g.store().getInt("CM_Show_1", -1), 0);
  manager().AddMoney();
  g.frames(1);
  EXPECT_EQ(g.store().getInt("money", -1), 999999);
  EXPECT_EQ(g.scene().index(), 0) << "back through the start-up scene";
}

TEST_F(CMPanelTest, DefaultPutsTheThreePlacementsBack) {
  on<ui::Slider>(panel("CMPanel2/Camera/Cam1y/Slider")).setValue(9);
  on<ui::Slider>(panel("CMPanel2/Camera3/Cam1b/Slider")).setValue(90);
  g.frames(1);
  // Confirms that the change reached the store, so the values below are the work of Default and
  // not left over from start.
  ASSERT_EQ(g.store().getFloat("cam1y", -1), 9);
  manager().Default();
  g.frames(1);
  EXPECT_EQ(g.store().getFloat("cam1y", -1), 5.786f);
  EXPECT_EQ(g.store().getFloat("cam3b", -1), 0);
  EXPECT_EQ(on<ui::Slider>(panel("CMPanel2/Camera/Cam1y/Slider")).value(), 5.786f);
  EXPECT_EQ(g.scene().findObjectOfType<game::FollowTarget>(true)->offset, Vec3(0, 5.786f, 2.5167f));
}

// The upgrades list of cohort "UpgradesUI" takes the store-button colour too.
TEST(CMPanelUpgradesList, TakesTheStoreButtonColour) {
  GameFixture g({.cohort = "UpgradesUI", .cmPanel = true});
  g.store().setInt("didtut", 1);
  // Green is the one channel stored here; red, blue and alpha come from the slot's defaults of 1,
  // 0 and 123 / 255, so a missing channel does not discard the one that is there.
  g.store().setFloat("col_2_g", 0.25f);
  g.loadGame();
  g.frames(2);
  Transform& list = *g.object("CanvasMain").transform().find("StorePanel2")->childAt({1, 0});
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(list.child(i)->child(0)->gameObject().getComponent<ui::Image>()->color(),
              Color(1, 0.25f, 0, 123 / 255.0f))
        << i;
}

}  // namespace
}  // namespace cf
