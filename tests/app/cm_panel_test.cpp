// The CM panel played from the outside: the real binary, headless in CM mode,
// driven by an input script, read back through its scene dump and its store.
// Screen points are pixels of the default 540 x 960 screen, origin bottom left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/store.h"

namespace {

namespace fs = std::filesystem;

// Where the panel's widgets are on the default screen.
constexpr const char* kOpener = "494 839";
constexpr const char* kClose = "501 918";
constexpr const char* kLevelField = "87 828";
constexpr const char* kWorldField = "175 828";
constexpr const char* kGo = "225 830";
constexpr const char* kResetUpgrades = "82 747";
constexpr const char* kHeroPick = "142 506";
constexpr const char* kConfirm = "400 275";
// The left half of the "Settings button" switch (switch 1) turns it off.
constexpr const char* kSettingsSwitchOff = "300 789";

using Json = nlohmann::json;

class GameRun {
 public:
  // A folder of its own per process: other checkouts may run these tests at the same time.
  explicit GameRun(const std::string& name)
      : dir_(fs::temp_directory_path() / ("cf_cm_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~GameRun() { fs::remove_all(dir_); }

  fs::path save() const { return dir_ / "p.db"; }
  // Plays `script` for `frames` frames; the dump is read back into dump().
  void play(const std::string& script, int frames, bool cm = true) {
    std::ofstream(dir_ / "in.txt") << script;
    const std::string cmd = std::string(CF_GAME_BINARY) + " --headless" + (cm ? " --cm" : "") +
                            " --frames " + std::to_string(frames) + " --save " + save().string() + " --input " +
                            (dir_ / "in.txt").string() + " --dump " + (dir_ / "dump.json").string() + " > " +
                            (dir_ / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir_ / "dump.json");
    dump_ = Json::parse(in);
  }
  cf::store::Store store() const { return cf::store::Store::open(save()); }
  const Json& dump() const { return dump_; }

  // The first object named `name` (depth first), below `within` when given.
  const Json& node(const std::string& name, const Json* within = nullptr) const {
    static const Json none = Json::object();
    if (within) {
      const Json* found = search(*within, name);
      return found ? *found : none;
    }
    for (const Json& root : dump_["roots"])
      if (const Json* found = search(root, name)) return *found;
    return none;
  }

 private:
  static const Json* search(const Json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
      for (const Json& child : node["children"])
        if (const Json* found = search(child, name)) return found;
    return nullptr;
  }
  fs::path dir_;
  Json dump_;
};

// The component of `type` on a dumped object (an empty object when it has none).
const Json& component(const Json& node, const std::string& type) {
  static const Json none = Json::object();
  if (node.contains("components"))
    for (const Json& c : node["components"])
      if (c.value("type", "") == type) return c;
  return none;
}

bool active(const Json& node) { return node.value("active", false); }

std::string tap(double t, const char* at) {
  std::ostringstream s;
  s << t << " press " << at << "\n" << t + 0.1 << " release " << at << "\n";
  return s.str();
}

// Presses the field at `at`, clears what it shows and types `text`.
std::string typeInto(double t, const char* at, const std::string& text) {
  std::ostringstream s;
  s << tap(t, at) << t + 0.2 << " key end\n";
  for (int i = 0; i < 6; ++i) s << t + 0.2 << " key backspace\n";
  s << t + 0.3 << " type " << text << "\n" << t + 0.4 << " key enter\n";
  return s.str();
}

TEST(CMPanel, DraggingTheFieldOfViewSliderStoresItAndTheCameraFollows) {
  GameRun run("fov");
  // The slider runs 0.5 to 2 over x 90 to 200.
  run.play(tap(1.0, kOpener) +
               "1.5 press 145 789\n1.6 move 156 789\n1.7 move 167 789\n1.8 release 167 789\n" + tap(2.2, kClose),
           200);
  const float stored = run.store().getFloat("CM_FOV", -1);
  EXPECT_NEAR(stored, 0.5f + 1.5f * 77 / 110, 0.02f);
  EXPECT_NEAR(component(run.node("Main Camera"), "Camera").value("fieldOfView", 0.0), 60.0 * stored, 1e-3);
  // Taps on the panel never reached the game: the hero did not jump, and
  // closing gave the time back.
  EXPECT_FALSE(run.store().hasKey("attempts"));
  EXPECT_FALSE(active(run.node("CMPanel")));
}

TEST(CMPanel, AHideSwitchTurnedOffHidesItsElement) {
  GameRun run("hide");
  run.play(tap(1.0, kOpener) + tap(1.5, kSettingsSwitchOff) + tap(2.0, kClose), 180);
  EXPECT_EQ(run.store().getInt("CM_Hide_1", -1), 0);
  EXPECT_EQ(run.store().getInt("CM_Hide_3", -1), 1);
  EXPECT_EQ(run.node("Settings")["scale"], Json::array({0, 0, 0}));
  EXPECT_FALSE(run.node("TotalMoney").contains("scale")) << "the others stay as they were";
}

TEST(CMPanel, AColourConfirmedInThePickerIsStoredAndTheHeroWearsIt) {
  GameRun run("color");
  run.play(tap(1.0, kOpener) + tap(1.5, kHeroPick) + "2.0 press 200 500\n2.1 move 300 640\n2.2 release 300 640\n" +
               tap(2.5, kConfirm) + tap(3.0, kClose),
           240);
  cf::store::Store s = run.store();
  const float r = s.getFloat("col_4_r", -1), g = s.getFloat("col_4_g", -1), b = s.getFloat("col_4_b", -1);
  // The picker opened on the hero's cyan; the drag went to a fairly bright, fairly saturated point.
  EXPECT_NE(g, 123 / 255.0f) << "a new colour";
  EXPECT_NEAR(g, b, 1e-4) << "still cyan";
  EXPECT_LT(r, g);
  EXPECT_EQ(s.getFloat("col_4_a", -1), 1.0f);
  const Json& hero = run.node("ManRag2");
  ASSERT_TRUE(hero.contains("children"));
  const Json body = component(hero["children"][1], "MeshRenderer").value("color", Json::array());
  ASSERT_EQ(body.size(), 4u);
  EXPECT_NEAR(body[0], r, 1e-5);
  EXPECT_NEAR(body[1], g, 1e-5);
  EXPECT_NEAR(body[2], b, 1e-5);
  // The picker closed after the confirm.
  EXPECT_FALSE(active(run.node("ColorPicker")));
}

TEST(CMPanel, GoWithLevelThreeAndWorldFiveReloadsIntoThem) {
  GameRun run("go");
  run.play(tap(1.0, kOpener) + typeInto(1.5, kLevelField, "3") + typeInto(2.5, kWorldField, "5") + tap(3.5, kGo),
           330);
  EXPECT_EQ(run.store().getInt("level", -1), 3);
  EXPECT_EQ(run.store().getInt("nextterr", -1), 5);
  EXPECT_EQ(run.dump()["scene"], 1);
  EXPECT_EQ(component(run.node("LevelTextReal"), "Text").value("text", ""), "3");
  EXPECT_TRUE(active(run.node("Terrain5")));
  EXPECT_FALSE(active(run.node("Terrain1")));
  // A fresh scene: the pages as the scene data has them.
  EXPECT_FALSE(active(run.node("CMPanel")));
}

TEST(CMPanel, ResetUpgradesPutsEveryUpgradeBackToOne) {
  GameRun run("reset");
  {
    cf::store::Store s = cf::store::Store::open(run.save());
    for (const char* key : {"height", "launchfactor", "flipfactor", "boostfactor", "connectedmax", "bonuscoins"})
      s.setInt(key, 4);
    s.setInt("money", 77);
  }
  run.play(tap(1.0, kOpener) + tap(1.5, kResetUpgrades), 150);
  cf::store::Store s = run.store();
  for (const char* key : {"height", "launchfactor", "flipfactor", "boostfactor", "connectedmax", "bonuscoins"})
    EXPECT_EQ(s.getInt(key, -1), 1) << key;
  EXPECT_EQ(s.getInt("money", -1), 77);
}

TEST(CMPanel, AStoredFieldOfViewWidensAnOrdinaryRunToo) {
  GameRun run("plain");
  cf::store::Store::open(run.save()).setFloat("CM_FOV", 1.5f);
  run.play("", 60, false);
  EXPECT_EQ(component(run.node("Main Camera"), "Camera").value("fieldOfView", 0.0), 90);
  EXPECT_FALSE(active(run.node("CM", &run.node("CMCanvas")))) << "no opener";
}

}  // namespace
