// Command-line options of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cf::app {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<int> frames;      // stop after this many frames
  std::uint64_t seed = 1;
  std::string savePath;           // empty: the default under the user's data folder
  std::string eventsPath;         // empty: events.jsonl beside the store
  std::optional<std::string> cohort;  // unset: CHAINFLING_COHORT, else none
  std::string inputPath;          // timed pointer events
  std::string dumpPath;           // scene tree as JSON at exit
  std::string screenshotPath;     // PNG after the last frame (window only)
  bool cm = false;                // build the game scene with the CM panel opener active
  int bot = 0;                    // attempts the bot plays; 0: a person plays
  bool startupReport = false;     // print the time to the first game-scene frame
  int width = 540, height = 960;  // window size in pixels
};

struct ParseResult {
  Options options;
  std::string error;  // one line, empty when the command line is fine
};

ParseResult parseOptions(const std::vector<std::string>& args);
// Frames a headless run may take: --frames, else two minutes of game per bot
// attempt (saturating, so a large --bot still plays), else 600.
int headlessFrameLimit(const Options& o);
std::string helpText();

}  // namespace cf::app
