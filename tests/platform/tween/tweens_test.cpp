/*
 * Steps a simulated world frame by frame and compares tweened values with hand-worked numbers. A
 * test makes tweens through floatTo or gaugeTo, runs TweenWorld in frames of 1/60 s, then reads
 * the value, the Tween handle or the pool's active count. The getter, setter and action lambdas
 * reach the tests' own variables by reference or pointer, so those variables must stay alive while
 * frames run. Later cases cover killing, slot reuse and changes made to the pool from inside its
 * own update.
 */
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "tween_fixture.h"

namespace cf::tween {
namespace {

using test::TweenWorld;

// A component whose value a tween writes; counts every access so a test can
// tell whether the tween touched it after it died.
class Gauge : public ComponentOf<Gauge> {
 public:
  float value = 0;
  // Null means no counting. The counter belongs to the test, so it can still be read once the
  // Gauge is gone.
  int* accesses = nullptr;
};

Tween gaugeTo(Tweens& tweens, Gauge& g, float end, float seconds) {
  // Copied out of the Gauge so the lambdas count through their own pointer. Finding the counter
  // through p would read the dead component in the very case the count has to expose.
  int* accesses = g.accesses;
  Gauge* p = &g;
  return tweens.to<float>(
      &g,
      [p, accesses] {
        if (accesses) ++*accesses;
        return p->value;
      },
      [p, accesses](const float& v) {
        if (accesses) ++*accesses;
        p->value = v;
      },
      end, seconds);
}

TEST(Tweens, ValueAtAQuarterAndHalfOfTheTimeFollowsTheEase) {
  struct Case {
    const char* what;
    // False leaves the tween on its default ease; the ease field of that row is then unused.
    bool setEase;
    Ease ease;
    float atQuarter, atHalf;  // of a tween from 0 to 10
  };
  // Expected values are 10 times the ease at a quarter and a half. At a quarter, out-quad gives 1
  // - 0.75^2 = 0.4375, in-out cubic 4 * 0.25^3 = 0.0625 and out cubic 1 - 0.75^3 = 0.578125.
  const Case cases[] = {
      {"linear", true, Ease::Linear, 2.5f, 5.0f},
      {"default out-quad", false, Ease::Linear, 4.375f, 7.5f},
      {"in-out cubic", true, Ease::InOutCubic, 0.625f, 5.0f},
      {"out cubic", true, Ease::OutCubic, 5.78125f, 8.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TweenWorld w;
    float v = 0;
    Tween t = w.floatTo(v, 10, 2);
    if (c.setEase) t.setEase(c.ease);
    w.frames(30);  // 0.5 s
    EXPECT_NEAR(v, c.atQuarter, 1e-4f);
    w.frames(30);
    EXPECT_NEAR(v, c.atHalf, 1e-4f);
    // Brings the total to 120 frames, exactly the 2 s duration, so the tween must finish on this
    // last frame and not one later.
    w.frames(60);
    EXPECT_EQ(v, 10) << "the end value is written exactly";
    EXPECT_FALSE(t.isActive());
  }
}

TEST(Tweens, TimeScaleZeroFreezesTweensUnlessTheyRunOnRealTime) {
  TweenWorld w;
  float scaled = 0, real = 0;
  w.floatTo(scaled, 1, 1).setEase(Ease::Linear);
  w.floatTo(real, 1, 1).setEase(Ease::Linear).setUnscaledTime();
  w.frames(15);
  w.tw.world.time().timeScale = 0;
  // Half a second of real time: the scaled tween stays at 0.25 while the other goes from 0.25 to
  // 0.75.
  w.frames(30);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_NEAR(real, 0.75f, 1e-4f);
  w.tw.world.time().timeScale = 0.5f;
  // At half speed these 30 frames add 0.25 s of game time, taking the scaled tween to 0.5. The
  // real-time one needs only 15 of them to reach 1 and must then stay there.
  w.frames(30);
  EXPECT_NEAR(scaled, 0.5f, 1e-4f);
  EXPECT_EQ(real, 1);
}

TEST(Tweens, DelayWaitsThenReadsTheStartValueAndRunsTheStartActionOnce) {
  TweenWorld w;
  float v = 0;
  int starts = 0;
  // Starts at a value the tween can't produce, so a start action that never ran shows up.
  float valueAtStart = -1;
  Tween t = w.floatTo(v, 10, 1).setEase(Ease::Linear).setDelay(0.5f).onStart([&] {
    ++starts;
    valueAtStart = v;
  });
  w.frames(15);
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(t.hasStarted());
  EXPECT_TRUE(t.isPlaying()) << "a delayed tween is playing";
  v = 6;  // changed during the delay: the tween starts from here
  // Completes the 30 frames of delay. The start action sees 6, so it runs before the tween has
  // moved the value.
  w.frames(15);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(valueAtStart, 6);
  EXPECT_TRUE(t.hasStarted());
  w.frames(30);
  // Halfway from the start value read after the delay: 6 + (10 - 6) * 0.5 = 8. A start value read
  // at creation would give 5.
  EXPECT_NEAR(v, 8, 1e-4f);
  w.frames(60);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(v, 10);
}

// Makes a tween and a timed call of the same length in its first update.
class Starter : public BehaviourOf<Starter> {
 public:
  Tweens* tweens = nullptr;
  int tweenFrame = -1, callFrame = -1;
  void update() override {
    // Both timers must be made in one and the same update, and only once, or their frames could
    // not be compared.
    if (made) return;
    made = true;
    tweens->to<float>(nullptr, [this] { return value; }, [this](const float& v) { value = v; }, 1, 0.5f)
        .onComplete([this] { tweenFrame = world().time().frameCount; });
    invoke("Done", 0.5f);
  }
  void Done() { callFrame = world().time().frameCount; }
  static const MethodTable<Starter>& methods() {
    static const MethodTable<Starter> table = MethodTable<Starter>().add("Done", &Starter::Done);
    return table;
  }

 private:
  bool made = false;
  float value = 0;
};

TEST(Tweens, CountFromTheNextFrameAsTimedCallsDo) {
  TweenWorld w;
  auto& s = w.scene().createObject("starter").addComponent<Starter>();
  s.tweens = &w.tweens;
  w.frames(45);
  // Both frame fields start at -1, so the comparison below would also pass if neither action had
  // run; this rules that out.
  ASSERT_GT(s.callFrame, 0);
  EXPECT_EQ(s.tweenFrame, s.callFrame);
}

TEST(Tweens, CompletionRunsOnceAndMayChainTheNextTween) {
  TweenWorld w;
  float v = 0;
  std::vector<std::string> log;
  // Ping-pong between 0 and 1, as a back-and-forth mover chains its moves.
  std::function<void(float)> leg = [&](float to) {
    // The target value is copied because the parameter is gone by the time the completion action
    // runs; leg itself is captured by reference so that the action can call it again.
    w.floatTo(v, to, 0.25f).setEase(Ease::Linear).onComplete([&, to] {
      log.push_back(to == 1 ? "out" : "back");
      // The entry is logged before this check, so the fourth leg starts no other. Four legs of 15
      // frames take about 60 of the 120 frames run below.
      if (log.size() < 4) leg(1 - to);
    });
  };
  leg(1);
  w.frames(120);
  EXPECT_EQ(log, (std::vector<std::string>{"out", "back", "out", "back"}));
  EXPECT_EQ(v, 0);
  EXPECT_EQ(w.tweens.activeCount(), 0);
}

TEST(Tweens, KillStopsOnlyTheTargetsTweensAndCanCompleteThem) {
  TweenWorld w;
  auto& a = w.scene().createObject("a").addComponent<Gauge>();
  auto& b = w.scene().createObject("b").addComponent<Gauge>();
  int completions = 0;
  gaugeTo(w.tweens, a, 10, 1).onComplete([&] { ++completions; });
  // Still waiting out its delay when the kill comes, which shows that a delayed tween is counted
  // and removed too.
  gaugeTo(w.tweens, a, 20, 1).setDelay(5).onComplete([&] { ++completions; });
  gaugeTo(w.tweens, b, 10, 1).setEase(Ease::Linear);
  w.frames(30);
  const float aAtKill = a.value;
  EXPECT_EQ(w.tweens.kill(a), 2);
  EXPECT_FALSE(w.tweens.isTweening(a));
  EXPECT_TRUE(w.tweens.isTweening(b));
  w.frames(90);
  EXPECT_EQ(a.value, aAtKill);
  EXPECT_EQ(completions, 0) << "a plain kill runs no completion action";
  EXPECT_EQ(b.value, 10);

  // With completion each tween jumps to its end, in the order they were made.
  gaugeTo(w.tweens, a, 3, 1).onComplete([&] { ++completions; });
  Tween delayed = gaugeTo(w.tweens, a, 7, 1).setDelay(2).onComplete([&] { ++completions; });
  w.frames(1);
  EXPECT_EQ(w.tweens.kill(a, true), 2);
  // The delayed tween was made last, so its end value of 7 overwrites the 3 of the first. The
  // reverse order would leave 3.
  EXPECT_EQ(a.value, 7);
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(delayed.isActive());
}

TEST(Tweens, KillAttachedReachesTheObjectItsTransformAndItsComponents) {
  TweenWorld w;
  GameObject& o = w.scene().createObject("o");
  auto& g = o.addComponent<Gauge>();
  auto& other = w.scene().createObject("other").addComponent<Gauge>();
  float x = 0;
  Transform* t = &o.transform();
  // The target here is the Transform and not the object or the Gauge, so a kill that compares only
  // components of the Gauge kind would miss it.
  w.tweens.to<float>(t, [&] { return x; }, [&](const float& v) { x = v; }, 1, 1);
  gaugeTo(w.tweens, g, 1, 1);
  gaugeTo(w.tweens, other, 1, 1);
  EXPECT_EQ(w.tweens.killAttached(o), 2);
  EXPECT_EQ(w.tweens.activeCount(), 1);
}

TEST(Tweens, ADestroyedTargetStopsItsTweenWithoutTouchingIt) {
  TweenWorld w;
  int accesses = 0;
  GameObject& o = w.scene().createObject("doomed");
  auto& g = o.addComponent<Gauge>();
  g.accesses = &accesses;
  bool completed = false;
  Tween t = gaugeTo(w.tweens, g, 10, 1).onComplete([&] { completed = true; });
  // Its 3 s delay outlasts the roughly 2.2 s this test runs, so it has to be dropped while waiting
  // and not when its start comes.
  Tween waiting = gaugeTo(w.tweens, g, 10, 1).setDelay(3);
  w.frames(10);
  // Makes sure the counter works at all; otherwise an unchanged count after the destroy would
  // prove nothing.
  ASSERT_GT(accesses, 0);
  w.scene().destroy(o);
  w.frames(1);  // the destroy happens at the end of this frame
  const int before = accesses;
  w.frames(120);
  EXPECT_EQ(accesses, before) << "getter or setter called after the target died";
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(waiting.isActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(w.tweens.activeCount(), 0);
}

TEST(Tweens, SceneUnloadKillsEveryTween) {
  TweenWorld w;
  float v = 0;
  bool completed = false;
  w.floatTo(v, 1, 1).onComplete([&] { completed = true; });
  w.frames(5);
  // Replaces the scene at once, with no frame in between, so the count on the next line must
  // already be zero.
  w.tw.world.loadSceneNow([](Scene&) {});
  EXPECT_EQ(w.tweens.activeCount(), 0);
  const float at = v;
  w.frames(120);
  EXPECT_EQ(v, at);
  EXPECT_FALSE(completed);
}

TEST(Tweens, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  TweenWorld w;
  float a = 0, b = 0;
  Tween first = w.floatTo(a, 1, 0.1f);
  w.frames(10);
  ASSERT_FALSE(first.isActive());
  Tween second = w.floatTo(b, 1, 1);
  // Without reuse the calls on the old handle could not hit the new tween and the checks below
  // would be empty. The index is equal, so it alone cannot tell the two apart.
  ASSERT_EQ(second.id().index, first.id().index) << "the freed slot is reused";
  first.kill();
  first.pause();
  first.setEase(Ease::InQuad);
  EXPECT_TRUE(second.isPlaying());
  w.frames(30);
  // Out-quad at half the time gives 1 - 0.5^2 = 0.75. The in-quad set through the stale handle
  // would give 0.25, and a pause would leave 0.
  EXPECT_NEAR(b, 0.75f, 1e-4f) << "still out-quad, still running";
}

TEST(Tweens, PauseHoldsATweenWhereItIs) {
  TweenWorld w;
  float v = 0;
  Tween t = w.floatTo(v, 1, 1).setEase(Ease::Linear);
  w.frames(30);
  // A paused tween stays active, so its handle remains good for play; only isPlaying turns false.
  t.pause();
  EXPECT_FALSE(t.isPlaying());
  EXPECT_TRUE(t.isActive());
  w.frames(30);
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  t.play();
  w.frames(30);
  EXPECT_EQ(v, 1);
}

TEST(Tweens, ValueOptionsRelativeSnappingAndIntegers) {
  TweenWorld w;
  float rel = 5, snapped = 0;
  int counter = 100;
  // Relative makes the end an offset: 5 + 2 = 7, so a quarter of the way is 5.5.
  w.floatTo(rel, 2, 1).setEase(Ease::Linear).setRelative();
  w.floatTo(snapped, 10, 1).setEase(Ease::Linear).setSnapping();
  w.tweens.to<int>(nullptr, [&] { return counter; }, [&](const int& v) { counter = v; }, 0, 1)
      .setEase(Ease::Linear);
  w.frames(15);  // a quarter
  EXPECT_NEAR(rel, 5.5f, 1e-4f);
  EXPECT_EQ(snapped, 2) << "2.5 rounds to the even neighbour";
  EXPECT_EQ(counter, 75);
  // Now 18 frames, or 0.3 of the way: the snapped value is exactly 3 and the integer is 100 - 30 =
  // 70.
  w.frames(3);  // 0.3
  EXPECT_EQ(snapped, 3);
  EXPECT_EQ(counter, 70);
  w.frames(60);
  EXPECT_EQ(rel, 7);
  EXPECT_EQ(counter, 0);
}

TEST(Tweens, NewerTweensOfOneValueWin) {
  TweenWorld w;
  float v = 0;
  w.floatTo(v, 10, 1).setEase(Ease::Linear);
  w.floatTo(v, -10, 1).setEase(Ease::Linear);
  w.frames(30);
  // The newer one starts from what the older wrote in the first frame.
  const float start = 10.0f / 60;
  // Both tweens write each frame and the newer one writes last. It starts from 10 / 60, about
  // 0.167, so halfway to -10 it stands at about -4.917.
  EXPECT_NEAR(v, start + (-10 - start) * 0.5f, 1e-4f);
  w.frames(30);
  EXPECT_EQ(v, -10);
}

TEST(Tweens, ZeroDurationAndBadInputFinishOnTheFirstFrame) {
  TweenWorld w;
  float v = 0;
  int done = 0;
  w.floatTo(v, 3, 0).onComplete([&] { ++done; });
  w.frames(1);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(done, 1);
#ifdef NDEBUG  // a player's build goes on with the nearest sane tween
  float u = 0;
  // The negative duration and delay both act as zero, so one frame is enough to reach the end.
  w.floatTo(u, 4, -1).setDelay(-2);
  w.frames(1);
  EXPECT_EQ(u, 4);
  // With no getter there is no start value to read, so the returned handle is inactive from the
  // outset.
  EXPECT_FALSE(w.tweens.to<float>(nullptr, nullptr, [](const float&) {}, 1, 1).isActive());
#else  // a development build stops at the bad call
  float u = 0;
  // A death test runs its statement in a child process, so u and the pool in this process are left
  // as they were.
  EXPECT_DEATH(w.floatTo(u, 4, -1), "lasts 0 seconds or more");
  EXPECT_DEATH(w.floatTo(u, 4, 1).setDelay(-2), "delay is 0 seconds or more");
  EXPECT_DEATH(w.tweens.to<float>(nullptr, nullptr, [](const float&) {}, 1, 1), "getter and a setter");
#endif
}

TEST(Tweens, ActionsMayKillAndMakeTweensWhileTweensRun) {
  TweenWorld w;
  float a = 0, b = 0, c = 0;
  Tween tb = w.floatTo(b, 1, 1);
  // Declared before it is assigned so that the completion action can capture it by reference; by
  // the time the action runs it holds the handle.
  Tween self;
  self = w.floatTo(a, 1, 0.1f).onComplete([&] {
    self.kill(true);   // already done: nothing happens
    w.tweens.killAll();  // stops tb mid-run
    for (int i = 0; i < 200; ++i) w.floatTo(c, 1, 0.1f);  // grows the pool from inside the update
  });
  w.frames(10);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(tb.isActive());
  // The first tween ends after about 6 of the 10 frames, which leaves the 200 new ones, 0.1 s
  // long, some 4 frames old and all still running.
  EXPECT_EQ(w.tweens.activeCount(), 200);
  w.frames(10);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(w.tweens.activeCount(), 0);
}

TEST(Tweens, RunningPastTheCapacityGrowsThePool) {
  TweenWorld w;
  w.tweens.setCapacity(1250, 50);
  EXPECT_GE(w.tweens.capacity(), 1250u);
  // Sized once and never resized, because each tween holds on to a reference to its element until
  // it ends.
  std::vector<float> values(1400, 0);
  std::vector<Tween> handles;
  for (float& v : values) handles.push_back(w.floatTo(v, 1, 0.5f));
  EXPECT_EQ(w.tweens.activeCount(), 1400);
  EXPECT_GE(w.tweens.capacity(), 1400u);
  w.frames(15);
  // The pool has grown past the 1250 asked for while handles were being given out, so this shows
  // that handles from before the growth still find their tweens.
  for (const Tween& h : handles) ASSERT_TRUE(h.isActive());
  w.frames(30);
  for (float v : values) ASSERT_EQ(v, 1);
  EXPECT_EQ(w.tweens.activeCount(), 0);
}

}  // namespace
}  // namespace cf::tween
