/*
 * Builds three controllers as plain data and hands out shared references to them. Each is made on
 * the first call of its function and kept in a static, so state machines given it share one
 * definition while holding their own parameter values. States, parameters and transitions refer to
 * each other by name, so a rename must be made in each list that uses it.
 */
#include "platform/anim/standard_controllers.h"

namespace cf::anim {
namespace {

StateDef looping(std::string name, Motion motion, float cycleSeconds = 1) {
  StateDef s;
  s.name = std::move(name);
  s.motion = motion;
  s.length = cycleSeconds;
  return s;
}

StateDef once(std::string name, Motion motion, float seconds) {
  StateDef s = looping(std::move(name), motion, seconds);
  s.loop = false;
  return s;
}

// An empty `from` means any state. The threshold of 0 matters only to Greater and Less.
TransitionDef on(std::string from, std::string to, std::string parameter, Check test, float fade) {
  TransitionDef t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.when.push_back(Condition{std::move(parameter), test, 0});
  t.fade = fade;
  return t;
}

}  // namespace

ControllerRef heroController() {
  static const ControllerRef def = [] {
    auto c = std::make_shared<ControllerDef>();
    c->parameters = {{"Aiming", ParamType::Bool, 0}, {"Jump", ParamType::Trigger, 0}};
    c->states = {looping("Hang", Motion::Hang), looping("Aim", Motion::Aim), once("Jump", Motion::Jump, 1.5f)};
    // No transition here leads from Jump to another state; a new Jump trigger starts it again at
    // time 0.
    c->transitions = {
        on("", "Jump", "Jump", Check::IsTrue, 0.1f),
        on("Hang", "Aim", "Aiming", Check::IsTrue, 0.3f),
        on("Aim", "Hang", "Aiming", Check::IsFalse, 0.3f),
    };
    return ControllerRef(std::move(c));
  }();
  return def;
}

ControllerRef minionController() {
  static const ControllerRef def = [] {
    auto c = std::make_shared<ControllerDef>();
    // Jump is a float here because the state machine reads a float of that name as the vertical
    // speed. OnGround starts at 1 so that Grounded is not left on the first step.
    c->parameters = {
        {"Forward", ParamType::Float, 0}, {"Turn", ParamType::Float, 0},   {"Crouch", ParamType::Bool, 0},
        {"OnGround", ParamType::Bool, 1}, {"Jump", ParamType::Float, 0},   {"JumpLeg", ParamType::Float, 0},
        {"Slide", ParamType::Trigger, 0}, {"Dance", ParamType::Trigger, 0},
    };
    c->states = {
        looping("Grounded", Motion::Locomotion), looping("Crouching", Motion::Crouch),
        looping("Airborne", Motion::Airborne),   looping("Slide", Motion::Slide, 1.4f),
        looping("Dance", Motion::Dance, 1.0f),
    };
    // Order decides: with OnGround clear and Crouch set together, Grounded goes to Airborne, which
    // is listed before Crouching.
    c->transitions = {
        on("", "Slide", "Slide", Check::IsTrue, 0.1f),
        on("", "Dance", "Dance", Check::IsTrue, 0.2f),
        on("Grounded", "Airborne", "OnGround", Check::IsFalse, 0.15f),
        on("Crouching", "Airborne", "OnGround", Check::IsFalse, 0.15f),
        on("Airborne", "Grounded", "OnGround", Check::IsTrue, 0.1f),
        on("Grounded", "Crouching", "Crouch", Check::IsTrue, 0.2f),
        on("Crouching", "Grounded", "Crouch", Check::IsFalse, 0.2f),
    };
    return ControllerRef(std::move(c));
  }();
  return def;
}

ControllerRef swimController() {
  static const ControllerRef def = [] {
    auto c = std::make_shared<ControllerDef>();
    c->parameters = {{"Falling", ParamType::Bool, 0}};
    c->states = {looping("Swim", Motion::Swim, 1.3f), looping("Fall", Motion::Fall, 0.8f)};
    // The two tests are opposites on one bool, so a flip during a fade turns back from the pose
    // reached.
    c->transitions = {
        on("Swim", "Fall", "Falling", Check::IsTrue, 0.3f),
        on("Fall", "Swim", "Falling", Check::IsFalse, 0.3f),
    };
    return ControllerRef(std::move(c));
  }();
  return def;
}

}  // namespace cf::anim
