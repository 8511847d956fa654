// Every jump removes the 3D title: after three bot attempts the settings
// panel still has its heading, and in cohort "UpgradesUI" so does the
// upgrades list. The real binary, read back through its scene dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The object at `path` ("A/B/C", from a root), or null.
const Json* at(const Json& dump, const std::vector<std::string>& path) {
  const Json* level = &dump["roots"];
  const Json* found = nullptr;
  for (const std::string& name : path) {
    found = nullptr;
    for (const Json& o : *level)
      if (o.value("name", "") == name) found = &o;
    if (!found) return nullptr;
    level = &(*found)["children"];
  }
  return found;
}

Json dumpAfterThreeAttempts(const std::string& cohort) {
  const fs::path dir = fs::temp_directory_path() / ("cf_headings_" + cohort + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(CF_GAME_BINARY) + " --headless --bot 3 --seed 1 --cohort " + cohort +
                          " --save " + (dir / "p.db").string() + " --dump " + (dir / "dump.json").string() +
                          " > " + (dir / "out.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(dir / "dump.json");
  Json dump = Json::parse(in, nullptr, false);
  fs::remove_all(dir);
  return dump;
}

TEST(Headings, ThreeJumpsRemoveTheTitleAndLeaveThePanelsHeadings) {
  struct Case {
    const char* cohort;
    std::vector<std::string> heading;
  } cases[] = {{"none", {"CanvasMain", "SettingsPanel", "Title"}},
               {"UpgradesUI", {"CanvasMain", "StorePanel2", "Title"}}};
  for (const Case& c : cases) {
    const Json dump = dumpAfterThreeAttempts(c.cohort);
    ASSERT_TRUE(dump.is_object()) << c.cohort << ": no dump";
    EXPECT_NE(at(dump, c.heading), nullptr) << c.cohort << ": the panel lost its heading";
    EXPECT_EQ(at(dump, {"Title"}), nullptr) << c.cohort << ": the 3D title is still there";
  }
}

}  // namespace
