#include <gtest/gtest.h>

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
  in.beginFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0)->deltaPosition, Vec2(8, 4));
  EXPECT_EQ(in.touch(1)->phase, TouchPhase::Began);
  EXPECT_FALSE(in.pointerDown());
  in.beginFrame();
  EXPECT_EQ(in.touch(0)->phase, TouchPhase::Stationary);
}

TEST(InputScript, ParsesSortsAndReportsTheBadLine) {
  auto ok = parseInputScript("# tap\n1.5 release 10 10\n1.0 press 10 10\n\n2 move 3 4 1\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  ASSERT_EQ(ok.events.size(), 3u);
  EXPECT_EQ(ok.events[0].event.action, PointerAction::Press);
  EXPECT_EQ(ok.events[2].event.finger, 1);
  EXPECT_EQ(parseInputScript("1 press 1 1\n2 tap 1 1\n").error, "line 2: unknown action \"tap\"");
  EXPECT_FALSE(parseInputScript("1 press x 1\n").error.empty());
  EXPECT_FALSE(parseInputScript("1 press 1 1 0 extra\n").error.empty());
  EXPECT_FALSE(parseInputScript("-1 press 1 1\n").error.empty());
}

TEST(InputScript, TypingAndKeysGoToTheTextFieldInTimeOrder) {
  auto ok = parseInputScript("2 key enter\n1 type 35 ft\n1.5 press 1 1\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  ASSERT_EQ(ok.keys.size(), 2u);
  EXPECT_EQ(ok.keys[0].text, "35 ft");
  EXPECT_EQ(ok.keys[1].key, "enter");
  EXPECT_EQ(ok.events.size(), 1u);
  EXPECT_EQ(parseInputScript("1 key shift\n").error, "line 1: unknown key \"shift\"");
  EXPECT_FALSE(parseInputScript("1 type\n").error.empty());
  EXPECT_FALSE(parseInputScript("-1 key enter\n").error.empty());
  std::vector<std::string> seen;
  Input in;
  double now = 0;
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
