/*
 * Checks how queued pointer events become per-frame touches, and how a text script is parsed into
 * such events and played back. Tests push events into an Input and call beginFrame to apply them;
 * the pointer and touch state then holds until the next beginFrame. Script text goes through
 * parseInputScript or loadInputScript, and the resulting lists are handed to an InputScriptPlayer
 * with a clock. In each frame the player's beginFrame has to run before the Input's, so that an
 * event which has just come due is seen in that same frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace cf::input {
namespace {

TEST(Input, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
  Input in;
  in.push({PointerAction::Press, {10, 20}});
  in.push({PointerAction::Release, {12, 20}});
  // Both events are queued by now, yet this frame shows just the press and holds the release back
  // for the next one. Code that polls once per frame would miss a quick tap otherwise.
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FALSE(in.pointerUp());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Began);
  in.beginFrame();
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(in.pointerPosition(), Vec2(12, 20));
  // An ended touch is reported for one frame, and this call drops it.
  in.beginFrame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointerUp());
}

TEST(Input, MovesGiveDeltasAndSecondFingersAreTouchesOnly) {
  Input in;
  in.push({PointerAction::Press, {0, 0}});
  in.beginFrame();
  in.push({PointerAction::Move, {5, 0}});
  in.push({PointerAction::Move, {8, 4}});
  in.push({PointerAction::Press, {100, 100}, 1});
  // The two moves collapse into one delta measured from the last frame: (0, 0) to (8, 4) gives (8,
  // 4), not the last step of (3, 4).
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0)->deltaPosition, Vec2(8, 4));
  EXPECT_EQ(in.touch(1)->phase, TouchPhase::Began);
  EXPECT_FALSE(in.pointerDown());
  in.beginFrame();
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Stationary);
}

TEST(Input, FingersBeyondTheTenNumberedOnesAreDropped) {
  Input in;
  // Begins at -1 to probe just below the range and runs far past its top, so an id that slipped
  // through would show as an extra touch.
  for (int f = -1; f <= 400000; ++f) in.push({PointerAction::Press, {1, 1}, f});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), kMaxFingers);
  for (int i = 0; i < kMaxFingers; ++i) EXPECT_EQ(in.touch(i)->fingerId, i);
  EXPECT_TRUE(in.pointerDown());
}

TEST(Input, TouchesKeepPressOrderAndLiftedFingersLeave) {
  Input in;
  in.push({PointerAction::Press, {1, 1}, 3});
  in.push({PointerAction::Press, {2, 2}, 0});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0)->fingerId, 3);
  EXPECT_EQ(in.touch(1)->fingerId, 0);
  in.push({PointerAction::Release, {1, 1}, 3});
  in.beginFrame();
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Ended);
  // Finger 3 was reported as Ended in the last frame, so it gives up its place, and its new press
  // joins at the back: the order goes from 3, 0 to 0, 3.
  in.push({PointerAction::Press, {5, 5}, 3});
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0)->fingerId, 0) << "a finger pressed again comes after those still down";
  EXPECT_EQ(in.touch(1)->phase, TouchPhase::Began);
}

TEST(InputScript, ParsesSortsAndSkipsComments) {
  // The times are out of order on purpose: sorting moves the press at 1.0 ahead of the release at
  // 1.5. The comment, the empty line, the line of blanks and the final carriage return must pass
  // without an error, which leaves four events.
  auto ok = parseInputScript("# tap\n1.5 release 10 10\n1.0 press 10 10\n\n  \t\n2 move 3 4 1\n3 press 0 0 9\r\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  ASSERT_EQ(ok.events.size(), 4u);
  EXPECT_EQ(ok.events[0].event.action, PointerAction::Press);
  EXPECT_EQ(ok.events[2].event.finger, 1);
  EXPECT_EQ(ok.events[3].event.finger, 9);
}

TEST(InputScript, EveryBadLineIsOneErrorLineWithItsNumber) {
  // For pointer lines the number of words is checked before the words themselves: "1move 10 10"
  // has three, so it gets the usage message and not one about its action. Control bytes in quoted
  // text turn into '?', as ESC [2J BEL becomes ?[2J?, so printing a message can't drive the
  // terminal.
  const std::pair<const char*, const char*> cases[] = {
      {"2 tap 1 1", "line 1: unknown action \"tap\""},
      {"0.1 press 10 10 junk", "line 1: finger \"junk\" is not a whole number from 0 to 9"},
      {"1move 10 10", "line 1: expected <seconds> <press|move|release> <x> <y> [finger]"},
      {"10s", "line 1: expected <seconds> <press|move|release> <x> <y> [finger]"},
      {"1 press 1 1 0 extra", "line 1: expected <seconds> <press|move|release> <x> <y> [finger]"},
      {"1 press 1 1 99999999999", "line 1: finger \"99999999999\" is not a whole number from 0 to 9"},
      {"1 press 1 1 10", "line 1: finger \"10\" is not a whole number from 0 to 9"},
      {"1 press 1 1 -1", "line 1: finger \"-1\" is not a whole number from 0 to 9"},
      {"-1 press 1 1", "line 1: time \"-1\" is not a number of seconds from 0 to 86400"},
      {"1s press 1 1", "line 1: time \"1s\" is not a number of seconds from 0 to 86400"},
      {"nan press 1 1", "line 1: time \"nan\" is not a number of seconds from 0 to 86400"},
      {"1 press 10s 1", "line 1: position \"10s\" is not a number of pixels"},
      {"1 press inf 1", "line 1: position \"inf\" is not a number of pixels"},
      {"1 press 1 \x1b[2J\x07", "line 1: position \"?[2J?\" is not a number of pixels"},
      {"1 type a\x1b[2Jb", "line 1: text \"a?[2Jb\" has control characters"},
      {"1s key enter", "line 1: time \"1s\" is not a number of seconds from 0 to 86400"},
      {"1 key enter now", "line 1: \"key\" needs one key name"},
  };
  for (auto [line, error] : cases) EXPECT_EQ(parseInputScript(line).error, error) << line;
  const ScriptParse two = parseInputScript("1 press 1 1\n2 tap 1 1\n# fine\n3 move x 1\n");
  EXPECT_EQ(two.error, "line 2: unknown action \"tap\"\nline 4: position \"x\" is not a number of pixels");
  EXPECT_TRUE(two.events.empty()) << "a script with errors plays nothing";
}

TEST(InputScript, ErrorLinesStopAtTwentyAndCountTheRest) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "junk\n";
  const std::string error = parseInputScript(text).error;
  // Each of the twenty messages is followed by a newline and the closing summary is not, so the
  // newlines equal the cap. The summary then covers 1000 - 20 = 980 lines.
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), kMaxScriptErrors);
  EXPECT_NE(error.find("line 20: "), std::string::npos);
  EXPECT_EQ(error.find("line 21: "), std::string::npos);
  EXPECT_NE(error.find("and 980 more bad lines"), std::string::npos) << error;
}

TEST(InputScript, OnlyRegularFilesUpToOneMebibyteAreRead) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("cf_script_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed when this statement ends, before the
    // path goes to the loader. Binary mode keeps the byte count exact.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  };
  const std::string line = "1 press 1 1\n";
  std::string largest;
  while (largest.size() + line.size() <= kMaxScriptBytes) largest += line;
  // The 12-byte lines fill 1048572 of 1048576 bytes, and the last four become '#'. As they follow
  // a newline they form a comment, so the file is exactly at the limit and still parses.
  largest.resize(kMaxScriptBytes, '#');
  EXPECT_EQ(loadInputScript(write("ok.txt", largest)).error, "");
  EXPECT_EQ(loadInputScript(write("big.txt", largest + "\n")).error, "is larger than the 1 MiB a script may have");
  EXPECT_EQ(loadInputScript(dir).error, "is a folder, not a script");
  // A device that never runs out of bytes has to be refused by its type, not by reading it up to
  // the limit.
  EXPECT_EQ(loadInputScript("/dev/zero").error, "is not a regular file");
  EXPECT_EQ(loadInputScript(dir / "missing.txt").error, "cannot be read");
  std::filesystem::remove_all(dir);
}

TEST(InputScript, TypingAndKeysGoToTheTextFieldInTimeOrder) {
  auto ok = parseInputScript("2 key enter\n1 type 35 ft\n1.5 press 1 1\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  ASSERT_EQ(ok.keys.size(), 2u);
  // The text is the rest of the line with its inner space kept. Key events are sorted by time as
  // well, so the typing at 1 comes before the enter at 2.
  EXPECT_EQ(ok.keys[0].text, "35 ft");
  EXPECT_EQ(ok.keys[1].key, "enter");
  EXPECT_EQ(ok.events.size(), 1u);
  EXPECT_EQ(parseInputScript("1 key shift\n").error, "line 1: unknown key \"shift\"");
  EXPECT_FALSE(parseInputScript("1 type\n").error.empty());
  EXPECT_FALSE(parseInputScript("-1 key enter\n").error.empty());
  std::vector<std::string> seen;
  Input in;
  double now = 0;
  // The pointer list is empty, so finished() here depends on the two key entries alone. The clock
  // is a callback, which lets the test set the time by hand.
  InputScriptPlayer player(in, {}, [&] { return now; }, ok.keys,
                           [&](const TimedKeyEvent& e) { seen.push_back(e.text.empty() ? e.key : e.text); });
  now = 1.2;
  player.beginFrame();
  EXPECT_EQ(seen, std::vector<std::string>{"35 ft"});
  now = 2;
  player.beginFrame();
  EXPECT_EQ(seen, (std::vector<std::string>{"35 ft", "enter"}));
  EXPECT_TRUE(player.finished());
}

// A press the UI claims is hidden from the game's reads until it lifts.
TEST(Input, AClaimedPressIsHiddenFromTheGameUntilItLifts) {
  Input in;
  in.push({PointerAction::Press, {5, 5}});
  in.push({PointerAction::Press, {9, 9}, 2});
  in.beginFrame();
  in.claim(0);
  EXPECT_FALSE(in.pointerDown());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.rawPointerDown());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0)->fingerId, 2);
  EXPECT_EQ(in.rawTouches().size(), 2u);
  // The claim covers the release too: the game never saw this press, so it must not see a
  // pointerUp for it.
  in.push({PointerAction::Release, {5, 5}});
  in.beginFrame();
  EXPECT_FALSE(in.pointerUp());
  EXPECT_TRUE(in.rawPointerUp());
  in.push({PointerAction::Press, {5, 5}});
  in.beginFrame();
  in.beginFrame();
  EXPECT_TRUE(in.pointerHeld()) << "the next press is the game's again";
}

TEST(InputScript, PlayerFeedsEventsWhenTheirTimeComes) {
  Input in;
  double now = 0;
  InputScriptPlayer player(in, parseInputScript("0.5 press 1 2\n1.0 release 1 2\n").events, [&] { return now; });
  player.beginFrame();
  in.beginFrame();
  EXPECT_FALSE(in.pointerHeld());
  // The clock now equals the event's time exactly, which already counts as due.
  now = 0.5;
  player.beginFrame();
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  now = 1.0;
  player.beginFrame();
  in.beginFrame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace cf::input
