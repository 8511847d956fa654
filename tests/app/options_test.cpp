/*
 * Checks how command-line words become an options record, and how that record becomes the frame
 * limit of a headless run. parseOptions returns the options and an error text together: the tests
 * expect an empty error for good input and a single line for bad input. headlessFrameLimit then
 * works on the parsed result.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace cf::app {
namespace {

TEST(Options, ReadsEveryOption) {
  auto r = parseOptions({"--headless", "--frames", "300", "--seed", "7", "--save", "s.db", "--events", "e.jsonl",
                         "--cohort", "TapnHold", "--input", "in.txt", "--dump", "d.json", "--cm", "--size", "720x1280", "--startup-report"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.savePath, "s.db");
  EXPECT_EQ(o.eventsPath, "e.jsonl");
  EXPECT_EQ(o.cohort, "TapnHold");
  EXPECT_EQ(o.inputPath, "in.txt");
  EXPECT_EQ(o.dumpPath, "d.json");
  EXPECT_TRUE(o.cm);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_TRUE(o.startupReport);
  EXPECT_EQ(parseOptions({"--cohort", ""}).options.cohort, "") << "an empty cohort is allowed: the default game";
}

TEST(Options, BadValuesGiveOneLineErrors) {
  // Some of these are well formed and still refused: 10x10 has the shape of a size, and --headless
  // clashes with --screenshot.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "0"}, {"--frames", "-3"}, {"--frames", "12x"}, {"--seed", "minus"},
      {"--save"},   {"--size", "10x10"}, {"--size", "wide"}, {"--wat"}, {"--headless", "--screenshot", "a.png"}};
  for (const auto& args : bad) {
    auto r = parseOptions(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(Options, HeadlessFrameLimitNeverOverflows) {
  // A bot attempt is worth 7200 frames, so 298262 is the first count whose product, 2147486400,
  // passes the int maximum and must stop at 2147483647. An explicit --frames wins over that
  // figure.
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"--headless"}, 600},
      {{"--headless", "--frames", "42"}, 42},
      {{"--headless", "--bot", "3"}, 3 * 7200},
      {{"--headless", "--bot", "298262"}, 2147483647},
      {{"--headless", "--bot", "2147483647"}, 2147483647},
      {{"--headless", "--bot", "2147483647", "--frames", "10"}, 10},
  };
  for (const auto& [args, frames] : cases) {
    const auto r = parseOptions(args);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(headlessFrameLimit(r.options), frames) << args.back();
  }
}

}  // namespace
}  // namespace cf::app
