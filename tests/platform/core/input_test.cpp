#include <gtest/gtest.h>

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
