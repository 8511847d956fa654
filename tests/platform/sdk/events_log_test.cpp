// The events log under a full disk: a file-size limit makes the kernel cut a
// write short and then refuse the next, as a disk that fills does. (The limit
// also holds for a captured stderr, so the first test leaves stderr alone.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/sdk/events_log.h"
#include "support/file_size_limit.h"

namespace cf::sdk {
namespace {

std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EventsLog, LinesGoOutWholeOrWaitAndNoneVanish) {
  const auto path = std::filesystem::temp_directory_path() / ("cf_events_full_" + std::to_string(getpid()) + ".jsonl");
  std::filesystem::remove(path);
  const std::string a = R"({"event":"a"})", b = R"({"event":"game_finished","completed":true})", c = R"({"event":"c"})";
  {
    EventsLog log(path);
    log.append(a);
    {
      cf::testing::FileSizeLimit full(a.size() + 1 + 10);  // room for 10 bytes of the next line
      log.append(b);
      EXPECT_EQ(contents(path), a + "\n") << "the cut line is taken back";
      log.append(c);
      EXPECT_EQ(log.pendingLines(), 2u);
    }
    log.append(a);
    EXPECT_EQ(log.pendingLines(), 0u);
  }
  EXPECT_EQ(contents(path), a + "\n" + b + "\n" + c + "\n" + a + "\n") << "every line, whole and in order";
  std::filesystem::remove(path);
}

TEST(EventsLog, LinesThatNeverFitAreCountedAtClose) {
  ::testing::internal::CaptureStderr();
  {
    EventsLog log("/dev/full");
    for (int i = 0; i < 3; ++i) log.append(R"({"event":"x"})");
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("3 events could not be written"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

}  // namespace
}  // namespace cf::sdk
