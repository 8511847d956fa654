// The CM panel played from the outside: the real binary, headless in CM mode,
// driven by an input script, read back through its scene dump and its store.
// Screen points are pixels of the default 540 x 960 screen, origin bottom left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
constexpr const char* kHeroPick = "142 606";
constexpr const char* kConfirm = "400 275";
// The left half of the "Settings button" switch (switch 1) turns it off.
constexpr const char* kSettingsSwitchOff = "300 789";

class GameRun {
 public:
  explicit GameRun(const std::string& name) : dir_(fs::temp_directory_path() / ("cf_cm_" + name)) {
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
    std::stringstream ss;
    ss << in.rdbuf();
    dump_ = ss.str();
  }
  cf::store::Store store() const { return cf::store::Store::open(save()); }

  // The text of the object named `name` in the dump, up to its components.
  std::string node(const std::string& name, std::size_t from = 0) const {
    const auto at = dump_.find("{\"name\":\"" + name + "\"", from);
    if (at == std::string::npos) return {};
    return dump_.substr(at, dump_.find("\"children\"", at) - at);
  }
  std::size_t where(const std::string& name) const { return dump_.find("{\"name\":\"" + name + "\""); }
  const std::string& dump() const { return dump_; }

 private:
  fs::path dir_;
  std::string dump_;
};

// The numbers after `"key":` (one, or an array of them) in `text`.
std::vector<double> numbers(const std::string& text, const std::string& key) {
  std::vector<double> out;
  auto at = text.find("\"" + key + "\":");
  if (at == std::string::npos) return out;
  at += key.size() + 3;
  const bool array = text[at] == '[';
  std::istringstream in(text.substr(at + (array ? 1 : 0)));
  double v;
  char sep;
  while (in >> v) {
    out.push_back(v);
    if (!array || !(in >> sep) || sep != ',') break;
  }
  return out;
}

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
  const std::vector<double> fov = numbers(run.node("Main Camera"), "fieldOfView");
  ASSERT_EQ(fov.size(), 1u);
  EXPECT_NEAR(fov[0], 60.0 * stored, 1e-3);
  // Taps on the panel never reached the game: the hero did not jump, and
  // closing gave the time back.
  EXPECT_FALSE(run.store().hasKey("attempts"));
  EXPECT_NE(run.node("CMPanel").find("\"active\":false"), std::string::npos);
}

TEST(CMPanel, AHideSwitchTurnedOffHidesItsElement) {
  GameRun run("hide");
  run.play(tap(1.0, kOpener) + tap(1.5, kSettingsSwitchOff) + tap(2.0, kClose), 180);
  EXPECT_EQ(run.store().getInt("CM_Hide_1", -1), 0);
  EXPECT_EQ(run.store().getInt("CM_Hide_3", -1), 1);
  EXPECT_EQ(numbers(run.node("Settings"), "scale"), (std::vector<double>{0, 0, 0}));
  EXPECT_TRUE(numbers(run.node("TotalMoney"), "scale").empty()) << "the others stay as they were";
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
  const auto heroAt = run.where("ManRag2");
  ASSERT_NE(heroAt, std::string::npos);
  const std::vector<double> body = numbers(run.node("Whiteman", heroAt), "color");
  ASSERT_EQ(body.size(), 4u);
  EXPECT_NEAR(body[0], r, 1e-5);
  EXPECT_NEAR(body[1], g, 1e-5);
  EXPECT_NEAR(body[2], b, 1e-5);
  // The picker closed after the confirm.
  EXPECT_NE(run.node("ColorPicker").find("\"active\":false"), std::string::npos);
}

TEST(CMPanel, GoWithLevelThreeAndWorldFiveReloadsIntoThem) {
  GameRun run("go");
  run.play(tap(1.0, kOpener) + typeInto(1.5, kLevelField, "3") + typeInto(2.5, kWorldField, "5") + tap(3.5, kGo),
           330);
  EXPECT_EQ(run.store().getInt("level", -1), 3);
  EXPECT_EQ(run.store().getInt("nextterr", -1), 5);
  EXPECT_NE(run.dump().find("\"scene\":1"), std::string::npos);
  EXPECT_NE(run.node("LevelTextReal").find("\"text\":\"3\""), std::string::npos);
  EXPECT_NE(run.node("Terrain5").find("\"active\":true"), std::string::npos);
  EXPECT_NE(run.node("Terrain1").find("\"active\":false"), std::string::npos);
  // A fresh scene: the pages as the scene data has them.
  EXPECT_NE(run.node("CMPanel").find("\"active\":false"), std::string::npos);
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
  EXPECT_EQ(numbers(run.node("Main Camera"), "fieldOfView"), (std::vector<double>{90}));
  EXPECT_EQ(run.node("CM").find("\"active\":true"), std::string::npos) << "no opener";
}

}  // namespace
