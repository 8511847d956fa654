/*
 * Pins down the order in which a world calls its behaviours and systems. Recorder and PhaseSystem
 * write a line to a shared log from each callback, and the tests compare that log, or count its
 * lines, after running frames. Behaviours wake when a scene has been built or their object first
 * becomes active, start in the next frame, and then run in each phase while they are enabled and
 * active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "support/test_world.h"

namespace cf {
namespace {

using Log = std::vector<std::string>;

class Recorder : public BehaviourOf<Recorder> {
 public:
  Log* log = nullptr;
  std::string id;
  Recorder(Log* l, std::string name) : log(l), id(std::move(name)) {}
  void note(const std::string& what) { log->push_back(id + "." + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
};

// Stands in for the engine's systems, so the log shows where system work falls between the
// behaviours' callbacks.
class PhaseSystem : public System {
 public:
  Log* log;
  explicit PhaseSystem(Log* l) : log(l) {}
  void beginFrame() override { log->push_back("sys.input"); }
  void fixedStep(float) override { log->push_back("sys.physics"); }
  void update(float) override { log->push_back("sys.update"); }
  void animate(float) override { log->push_back("sys.animate"); }
  void render() override { log->push_back("sys.render"); }
  void endFrame() override { log->push_back("sys.end"); }
};

TEST(FrameOrder, SceneObjectsAwakeTogetherThenRunThePhasesInOrder) {
  Log log;
  World world;
  world.emplaceService<PhaseSystem>(&log);
  world.loadSceneNow([&](Scene& s) {
    for (const char* id : {"a", "b"}) {
      s.createObject(id).addComponent<Recorder>(&log, id);
    }
    // Nothing may wake while the scene is still being built.
    EXPECT_TRUE(log.empty());
  });
  // Each object is enabled right after its own awake, so a is already enabled when b wakes.
  EXPECT_EQ(log, (Log{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
  log.clear();

  world.frame(0.02f);  // exactly one fixed step
  // start comes before the first fixed step. In the fixed and update phases the behaviours go
  // before the system, and animate runs ahead of lateUpdate, which therefore sees the animated
  // state.
  EXPECT_EQ(log, (Log{"sys.input", "a.start", "b.start", "a.fixed", "b.fixed", "sys.physics", "a.update",
                      "b.update", "sys.update", "sys.animate", "a.late", "b.late", "sys.render", "sys.end"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  test::TestWorld tw;
  Log log;
  tw.scene().createObject("r").addComponent<Recorder>(&log, "r");
  tw.frames(60);  // one second at 60 fps: fifty 0.02 s steps
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.fixed"), 50);
  log.clear();
  tw.world.time().timeScale = 0;
  tw.frames(30);
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.fixed"), 0);
  // Frames go on at time scale 0; just the fixed steps stop.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.update"), 30);
  // A long frame is cut to a third of a second: at most 16 steps.
  log.clear();
  tw.world.time().timeScale = 1;
  tw.world.frame(2.0f);
  // 0.333 / 0.02 = 16.7, so 16 whole steps. The second played earlier divides evenly into steps
  // and leaves no remainder that could add a seventeenth.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r.fixed"), 16);
}

TEST(FrameOrder, DisabledAndInactiveBehavioursAreSkippedAndResumed) {
  test::TestWorld tw;
  Log log;
  auto& obj = tw.scene().createObject("r");
  auto& r = obj.addComponent<Recorder>(&log, "r");
  tw.frames(1);
  log.clear();
  r.setEnabled(false);
  tw.frames(1);
  // Switching the object off and on while the component is disabled must log nothing; onEnable
  // waits for setEnabled(true).
  obj.setActive(false);
  obj.setActive(true);
  r.setEnabled(true);
  tw.frames(1);
  // A frame of 1/60 s is shorter than the 0.02 s step, so whether one falls in this frame depends
  // on the time left over. The check leaves it out.
  std::erase(log, "r.fixed");
  // There is no second start: that ran in the first frame, before the log was cleared.
  EXPECT_EQ(log, (Log{"r.onDisable", "r.onEnable", "r.update", "r.late"}));
}

TEST(FrameOrder, ComponentOnInactiveObjectWakesOnFirstActivation) {
  test::TestWorld tw;
  Log log;
  auto& obj = tw.scene().createObject("r");
  // Switched off before the component is added, since on an active object it would wake at once.
  obj.setActive(false);
  auto& r = obj.addComponent<Recorder>(&log, "r");
  tw.frames(2);
  EXPECT_TRUE(log.empty());
  obj.setActive(true);
  tw.frames(1);
  std::erase(log, "r.fixed");
  EXPECT_EQ(log, (Log{"r.awake", "r.onEnable", "r.start", "r.update", "r.late"}));
}

}  // namespace
}  // namespace cf
