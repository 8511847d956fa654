// Controllers: transitions by bools and triggers, cross-fades, one-pass
// states, and the checks that catch a broken controller.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/standard_controllers.h"
#include "platform/anim/state_machine.h"

namespace cf::anim {
namespace {

// The tests drive a StateMachine by hand: they set parameters, advance it in fixed steps of a
// sixtieth of a second and read back the state, its time and the pose. A parameter change shows
// only after the next advance, which is why a step follows each set. Most machines run the
// standard hero and minion controllers; one test builds a small controller of its own. The last
// two tests need no machine and check controller validation and parameter damping directly.
constexpr float kDt = 1.0f / 60;
const Proportions kBody;

void run(StateMachine& m, float seconds) {
  // The small slack keeps rounding in the summed steps from adding one more: 0.5 seconds gives 30
  // steps and 0.1 gives 6.
  for (float t = 0; t < seconds - 1e-4f; t += kDt) m.advance(kDt, kBody);
}

// The turn that leads from a to b, in degrees. It has no sign, so it tells how far two poses
// differ but not which way.
float angle(const Quat& a, const Quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

TEST(StateMachine, BoolSwitchesStateAndFadesOverTheTransition) {
  StateMachine m(heroController());
  run(m, 0.5f);
  EXPECT_TRUE(m.isIn("Hang"));
  const Quat hangThigh = m.pose()[Bone::LeftUpperLeg];

  m.parameters().set(m.parameters().find("Aiming", ParamType::Bool), 1);
  m.advance(kDt, kBody);
  // The machine reports the new state from the first step, while the pose is still fading over
  // from the old one.
  EXPECT_TRUE(m.isIn("Aim"));
  EXPECT_TRUE(m.inTransition());
  run(m, 0.1f);
  const float partway = angle(hangThigh, m.pose()[Bone::LeftUpperLeg]);
  // With this run the machine is 1 + 6 + 18 = 25 steps past the switch, about 0.42 seconds, and
  // the fade must be over by then.
  run(m, 0.3f);
  EXPECT_FALSE(m.inTransition());
  const float done = angle(hangThigh, m.pose()[Bone::LeftUpperLeg]);
  // Aiming draws the knees up by some 60 degrees; halfway through it is partly there.
  EXPECT_GT(done, 45);
  EXPECT_GT(partway, 2);
  EXPECT_LT(partway, done - 2);

  m.parameters().set(m.parameters().find("Aiming", ParamType::Bool), 0);
  run(m, 0.5f);
  EXPECT_TRUE(m.isIn("Hang"));
}

TEST(StateMachine, TriggerIsUsedUpByTheTransitionItFires) {
  StateMachine m(minionController());
  const int dance = m.parameters().find("Dance", ParamType::Trigger);
  m.parameters().set(dance, 1);
  m.advance(kDt, kBody);
  EXPECT_TRUE(m.isIn("Dance"));
  // The step that takes the transition also clears the trigger. If it stayed set, the dance would
  // start again and the state time below could not reach 1.4.
  EXPECT_FALSE(m.parameters().flag(dance));
  run(m, 1.5f);
  EXPECT_TRUE(m.isIn("Dance"));
  EXPECT_GT(m.stateTime(), 1.4f);  // not restarted without a new trigger

  m.parameters().set(dance, 1);  // a new trigger restarts it
  m.advance(kDt, kBody);
  // One step is about 0.017 seconds, so a time below 0.02 means the state began again on this very
  // step.
  EXPECT_LT(m.stateTime(), 0.02f);
}

TEST(StateMachine, OnePassStateHoldsItsEndOrGoesOn) {
  StateMachine hero(heroController());
  hero.parameters().set(hero.parameters().find("Jump", ParamType::Trigger), 1);
  // Long enough to play past the end of the jump. The state must then stay put, and half a second
  // later no bone may have moved.
  run(hero, 3);
  EXPECT_TRUE(hero.isIn("Jump"));
  const Pose end = hero.pose();
  run(hero, 0.5f);
  for (int i = 0; i < kBoneCount; ++i) EXPECT_LT(angle(end.rotation[i], hero.pose().rotation[i]), 1e-3f);

  auto def = std::make_shared<ControllerDef>();
  def->parameters = {{"Go", ParamType::Trigger, 0}};
  // Burst plays for 0.5 seconds and names Swim as the state that follows. After 1 + 36 steps,
  // about 0.62 seconds, the machine must have gone on by itself, with no trigger set again.
  StateDef swim{"Swim", Motion::Swim, true, 1.3f, "", 0.25f};
  StateDef burst{"Burst", Motion::Jump, false, 0.5f, "Swim", 0.1f};
  def->states = {swim, burst};
  def->transitions = {TransitionDef{"", "Burst", {Condition{"Go", Check::IsTrue, 0}}, 0}};
  StateMachine m(def);
  // Index 0 is the place of "Go" in the parameter list above, so no lookup is needed.
  m.parameters().set(0, 1);
  m.advance(kDt, kBody);
  EXPECT_TRUE(m.isIn("Burst"));
  run(m, 0.6f);
  EXPECT_TRUE(m.isIn("Swim"));
}

TEST(StateMachine, LocomotionSpeedGrowsWithForwardAndTurnsWithTurn) {
  StateMachine m(minionController());
  const int forward = m.parameters().find("Forward", ParamType::Float);
  const int turn = m.parameters().find("Turn", ParamType::Float);
  // Starts below zero so that standing still, with a speed of 0, passes the strict comparison in
  // the first round.
  float last = -1;
  for (float f : {0.0f, 0.25f, 0.5f, 1.0f}) {
    m.parameters().set(forward, f);
    m.advance(kDt, kBody);
    EXPECT_GT(m.pose().root.forwardSpeed, last);
    last = m.pose().root.forwardSpeed;
  }
  // The loop only shows that the first speed is above -1; a fresh machine with its parameters
  // untouched must give exactly 0.
  EXPECT_EQ(StateMachine(minionController()).advance(kDt, kBody).root.forwardSpeed, 0);
  m.parameters().set(turn, 1);
  m.advance(kDt, kBody);
  EXPECT_GT(m.pose().root.turnRate, 0);
  m.parameters().set(turn, -1);
  m.advance(kDt, kBody);
  EXPECT_LT(m.pose().root.turnRate, 0);
}

TEST(StateMachine, GroundAndCrouchFlagsPickTheirStates) {
  StateMachine m(minionController());
  Parameters& p = m.parameters();
  p.set(p.find("OnGround", ParamType::Bool), 0);
  m.advance(kDt, kBody);
  EXPECT_TRUE(m.isIn("Airborne"));
  p.set(p.find("OnGround", ParamType::Bool), 1);
  p.set(p.find("Crouch", ParamType::Bool), 1);
  m.advance(kDt, kBody);
  // Crouching is required only by the second step, so the test leaves open which state the machine
  // is in after the first.
  m.advance(kDt, kBody);
  EXPECT_TRUE(m.isIn("Crouching"));
}

TEST(Controller, ValidateNamesWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(ControllerDef&)> spoil;
    const char* expect;
  };
  // The edits rely on the order inside the hero controller: transition 0 tests a trigger,
  // transition 1 a bool, and there are at least three states. Reordering that controller means
  // changing the indices here.
  const Case cases[] = {
      {"no states", [](ControllerDef& d) { d.states.clear(); }, "at least one state"},
      {"unknown target", [](ControllerDef& d) { d.transitions[0].to = "Fly"; }, "unknown state \"Fly\""},
      {"unknown parameter", [](ControllerDef& d) { d.transitions[1].when[0].parameter = "Aim"; }, "unknown parameter"},
      {"bool read as a number",
       [](ControllerDef& d) { d.transitions[1].when[0].test = Check::Greater; }, "does not fit"},
      {"trigger tested clear", [](ControllerDef& d) { d.transitions[0].when[0].test = Check::IsFalse; }, "trigger"},
      {"no condition", [](ControllerDef& d) { d.transitions[0].when.clear(); }, "no condition"},
      {"zero length", [](ControllerDef& d) { d.states[2].length = 0; }, "length above 0"},
      {"bad entry", [](ControllerDef& d) { d.entry = "Nowhere"; }, "entry"},
  };
  // The standard controllers must pass unspoiled first; otherwise a complaint in the loop might
  // not come from the edit.
  EXPECT_EQ(validate(*heroController()), "");
  EXPECT_EQ(validate(*minionController()), "");
  EXPECT_EQ(validate(*swimController()), "");
  for (const Case& c : cases) {
    // A copy for each case, so one spoiled field cannot carry over into the next.
    ControllerDef d = *heroController();
    c.spoil(d);
    EXPECT_NE(validate(d).find(c.expect), std::string::npos) << c.what << ": " << validate(d);
  }
}

TEST(Parameters, DampApproachesWithoutOvershoot) {
  Parameters p({{"Forward", ParamType::Float, 0}});
  float last = 0;
  // Twelve steps make 0.2 seconds, twice the smoothing time of 0.1. Each value may equal the last
  // but not fall below it, nor pass the target of 1.
  for (int i = 0; i < 12; ++i) {
    p.damp(0, 1, 0.1f, kDt);
    EXPECT_GE(p.value(0), last);
    EXPECT_LE(p.value(0), 1);
    last = p.value(0);
  }
  EXPECT_GT(last, 0.9f);  // about settled after twice the smoothing time
  // The target now lies below the current value, so this also covers a move downward, and the
  // result must be exact.
  p.damp(0, 0.25f, 0, kDt);  // no smoothing: at once
  EXPECT_EQ(p.value(0), 0.25f);
}

}  // namespace
}  // namespace cf::anim
