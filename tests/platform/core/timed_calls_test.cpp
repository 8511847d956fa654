/*
 * Tests calls that a behaviour schedules or makes by method name. Caller logs each call it gets,
 * and its method table links names to member functions. The tests advance game time in stretches
 * that end just before or just after a call is due, then read the log.
 */
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "support/test_world.h"

namespace cf {
namespace {

class Caller : public BehaviourOf<Caller> {
 public:
  std::vector<std::string> log;
  void MakeRagdoll() { log.push_back("MakeRagdoll@" + std::to_string(world().time().time)); }
  void TryAgain() { log.push_back("TryAgain"); }
  void Count(int n) { log.push_back("Count" + std::to_string(n)); }
  // Built on the first use and then shared by every Caller. A method is found by name only if it
  // is added here.
  static const MethodTable<Caller>& methods() {
    static const MethodTable<Caller> table = MethodTable<Caller>()
                                                 .add("MakeRagdoll", &Caller::MakeRagdoll)
                                                 .add("TryAgain", &Caller::TryAgain)
                                                 .add("Count", &Caller::Count);
    return table;
  }
};

TEST(TimedCalls, RunAfterTheirDelayAndCanBeCancelledByName) {
  test::TestWorld tw;
  auto& c = tw.scene().createObject("hero").addComponent<Caller>();
  c.invoke("MakeRagdoll", 1.5f);
  c.invoke("TryAgain", 1.0f);
  EXPECT_TRUE(c.isInvoking("TryAgain"));
  tw.seconds(0.5f);
  c.cancelInvoke("TryAgain");
  EXPECT_FALSE(c.isInvoking("TryAgain"));
  EXPECT_TRUE(c.isInvoking("MakeRagdoll"));
  // 0.5 + 0.98 = 1.48 s is just short of the 1.5 s delay, and the next 0.05 s carries time past
  // it.
  tw.seconds(0.98f);
  EXPECT_TRUE(c.log.empty());
  tw.seconds(0.05f);
  ASSERT_EQ(c.log.size(), 1u);
  // Compares the name and the '@' alone, since the time that follows depends on the frame lengths.
  EXPECT_EQ(c.log[0].substr(0, 12), "MakeRagdoll@");
  EXPECT_FALSE(c.isInvoking("MakeRagdoll"));
  tw.seconds(1);
  EXPECT_EQ(c.log.size(), 1u) << "a cancelled call never runs";
}

TEST(TimedCalls, FreezeAtTimeScaleZeroAndDieWithTheirBehaviour) {
  test::TestWorld tw;
  auto& c = tw.scene().createObject("a").addComponent<Caller>();
  auto& d = tw.scene().createObject("b").addComponent<Caller>();
  c.invoke("TryAgain", 0.5f);
  d.invoke("TryAgain", 0.5f);
  tw.world.time().timeScale = 0;
  tw.seconds(2);
  EXPECT_TRUE(c.log.empty());
  // Destroyed while its call is still pending, so d must not run it once time moves again; c still
  // has its full 0.5 s to wait.
  tw.scene().destroy(d.gameObject());
  tw.world.time().timeScale = 1;
  tw.seconds(0.6f);
  EXPECT_EQ(c.log, (std::vector<std::string>{"TryAgain"}));
}

TEST(TimedCalls, CallsByNameCarryArgumentsAndRepeat) {
  test::TestWorld tw;
  auto& c = tw.scene().createObject("a").addComponent<Caller>();
  EXPECT_TRUE(c.call("Count", 7));
  EXPECT_FALSE(c.call("NoSuchMethod"));
  c.invokeRepeating("TryAgain", 0.1f, 0.25f);
  tw.seconds(0.65f);  // 0.1, 0.35, 0.6
  EXPECT_EQ(std::count(c.log.begin(), c.log.end(), "TryAgain"), 3);
  EXPECT_EQ(c.log.front(), "Count7");
}

}  // namespace
}  // namespace cf
