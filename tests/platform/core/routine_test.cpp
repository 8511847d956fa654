/*
 * Tests routines, coroutines that a behaviour starts and the world's frame resumes in the phase
 * they wait for. Phases writes both its update phases and its routine steps to one log owned by
 * the fixture, so their order can be compared. SetUp runs a frame and clears the log, which keeps
 * start-up entries out of the results.
 */
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "support/test_world.h"

namespace cf {
namespace {

using Log = std::vector<std::string>;

class Phases : public BehaviourOf<Phases> {
 public:
  Log* log;
  explicit Phases(Log* l) : log(l) {}
  void fixedUpdate() override { log->push_back("fixed"); }
  void update() override { log->push_back("update"); }
  void lateUpdate() override { log->push_back("late"); }

  Routine waitFrame() {
    log->push_back("begin");
    co_await nextFrame();
    log->push_back("after-frame");
  }
  Routine waitPhysics() {
    co_await nextPhysicsStep();
    log->push_back("after-physics");
  }
  Routine waitEnd() {
    co_await endOfFrame();
    log->push_back("end-of-frame");
  }
  Routine child() {
    co_await seconds(0.5f);
    log->push_back("child-done");
  }
  Routine parent() {
    co_await child();
    log->push_back("parent-done");
  }
  Routine forever(int* count) {
    for (;;) {
      // Counts before it waits, so starting the routine already gives 1 and each later frame adds
      // one.
      ++*count;
      co_await nextFrame();
    }
  }
};

struct RoutineTest : ::testing::Test {
  test::TestWorld tw;
  Log log;
  Phases* p = nullptr;
  void SetUp() override {
    p = &tw.scene().createObject("p").addComponent<Phases>(&log);
    tw.frames(1);
    log.clear();
  }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesInItsPhase) {
  p->startRoutine(p->waitFrame());
  p->startRoutine(p->waitPhysics());
  p->startRoutine(p->waitEnd());
  EXPECT_EQ(log, (Log{"begin"}));
  log.clear();
  // A frame of 0.02 s holds one physics step, hence the single "fixed" entry.
  tw.world.frame(0.02f);
  EXPECT_EQ(log, (Log{"fixed", "after-physics", "update", "after-frame", "late", "end-of-frame"}));
}

TEST_F(RoutineTest, SecondsAreGameTimeAndNestedRoutinesReturnToTheirParent) {
  p->startRoutine(p->parent());
  // Frames still run at time scale 0 but game time stands still, so the 0.5 s wait makes no
  // progress.
  tw.world.time().timeScale = 0;
  tw.seconds(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "child-done"), 0);
  tw.world.time().timeScale = 1;
  tw.seconds(0.52f);
  const auto child = std::find(log.begin(), log.end(), "child-done");
  ASSERT_NE(child, log.end());
  // The parent resumes straight after its child ends, with no phase of the frame in between.
  EXPECT_EQ(*(child + 1), "parent-done");
  EXPECT_EQ(tw.world.routines().count(), 0u);
}

TEST_F(RoutineTest, StopWhenTheObjectIsDeactivatedOrDestroyed) {
  int a = 0, b = 0;
  p->startRoutine(p->forever(&a));
  auto& other = tw.scene().createObject("q").addComponent<Phases>(&log);
  other.startRoutine(other.forever(&b));
  tw.frames(3);
  // One run at the start plus three frames makes 4.
  EXPECT_EQ(a, 4);
  p->gameObject().setActive(false);
  tw.scene().destroy(other.gameObject());
  tw.frames(3);
  p->gameObject().setActive(true);
  tw.frames(3);
  EXPECT_EQ(a, 4) << "a stopped routine does not come back on reactivation";
  // Destruction waits for the end of the frame, so b may be raised once more, from 4 to 5.
  EXPECT_LE(b, 5);
  EXPECT_EQ(tw.world.routines().count(), 0u);
}

TEST_F(RoutineTest, StopByIdFromOutside) {
  int a = 0;
  RoutineId id = p->startRoutine(p->forever(&a));
  tw.frames(2);
  p->stopRoutine(id);
  tw.frames(2);
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(tw.world.routines().running(id));
}

}  // namespace
}  // namespace cf
