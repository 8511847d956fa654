// Runs the game in a window for a few seconds and reads its screenshot back.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  // Pixel from the top left, as the PNG stores it.
  std::array<int, 3> at(int x, int y) const {
    const unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

Picture load(const std::string& path) {
  Picture pic;
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &pic.w, &pic.h, &n, 3);
  if (data) {
    pic.px.assign(data, data + static_cast<std::size_t>(pic.w) * pic.h * 3);
    stbi_image_free(data);
  }
  return pic;
}

TEST(GameWindow, ScreenshotShowsTheLaunchSiteAndTheHud) {
  // A folder of this process's own: other checkouts run this test at the same time.
  const auto dir = std::filesystem::temp_directory_path() / ("cf_app_window_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string png = (dir / "shot.png").string();
  const std::string cmd = std::string(CF_GAME_BINARY) + " --screenshot " + png + " --frames 120 --save " +
                          (dir / "p.db").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    std::ifstream out(dir / "out.txt");
    FAIL() << cmd << "\n" << std::string(std::istreambuf_iterator<char>(out), {});
  }
  const Picture pic = load(png);
  ASSERT_EQ(pic.w, 540);
  ASSERT_EQ(pic.h, 960);
  // The ground of world 1 fills the view from above: green, not the splash blue.
  int green = 0;
  for (int y = 300; y < 700; y += 20)
    for (int x = 20; x < 520; x += 20) {
      auto p = pic.at(x, y);
      if (p[1] > p[0] + 30 && p[1] > p[2] + 30) ++green;
    }
  EXPECT_GT(green, 200) << "mostly ground";
  // The level badge at the top is a dark panel with light letters.
  int dark = 0, light = 0;
  for (int y = 20; y < 85; ++y)
    for (int x = 200; x < 340; ++x) {
      auto p = pic.at(x, y);
      const int sum = p[0] + p[1] + p[2];
      dark += sum < 200;
      light += sum > 600;
    }
  EXPECT_GT(dark, 2000) << "the level badge";
  EXPECT_GT(light, 100) << "its letters";
  std::filesystem::remove_all(dir);
}

// A full disk (here a file-size limit, which the kernel enforces the same way)
// leaves no truncated PNG and a non-zero exit with one line; a folder that is
// not there is refused before the run.
TEST(GameWindow, AScreenshotThatCannotBeWrittenFailsPlainly) {
  const auto dir = std::filesystem::temp_directory_path() / ("cf_app_window_full_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string png = (dir / "shot.png").string(), err = (dir / "err.txt").string();
  const std::string game = std::string(CF_GAME_BINARY) + " --frames 20 --save " + (dir / "p.db").string() +
                           " --events " + (dir / "e.jsonl").string();
  const std::string full = "sh -c \"trap '' XFSZ; ulimit -f 48; exec " + game + " --screenshot " + png + "\" 2>" + err;
  const int status = std::system(full.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << full;
  EXPECT_FALSE(std::filesystem::exists(png));
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("shot.png"), std::string::npos) << e.path();
  std::ifstream in(err);
  std::string line, screenshotLines;
  while (std::getline(in, line))
    if (line.find("--screenshot") != std::string::npos) screenshotLines += line + "\n";
  EXPECT_EQ(std::count(screenshotLines.begin(), screenshotLines.end(), '\n'), 1) << screenshotLines;

  const std::string missing = game + " --screenshot " + (dir / "no" / "shot.png").string() + " 2>" + err;
  const int refused = std::system(missing.c_str());
  EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 2) << missing;
  std::filesystem::remove_all(dir);
}

}  // namespace
