/*
 * Turns a controller's named states and transitions into indexes once, then plays them, giving one
 * pose per call of advance. A step picks the state, moves its clocks, evaluates its motion and
 * blends from the pose left behind. The last pose is kept and becomes the start of the next fade,
 * so the old state's motion need not run on. Parameters set between steps take effect at the next
 * advance.
 */
#include "platform/anim/state_machine.h"

#include <algorithm>
#include <cassert>

namespace cf::anim {
namespace {

int stateIndex(const ControllerDef& def, const std::string& name) {
  for (int i = 0; i < static_cast<int>(def.states.size()); ++i)
    if (def.states[i].name == name) return i;
  return -1;
}

float smoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Eases in and out: t = 0.25 gives 0.0625 * 2.5, about 0.156.
  return t * t * (3 - 2 * t);
}

}  // namespace

StateMachine::StateMachine(ControllerRef controller) : controller_(std::move(controller)) {
  assert(controller_ && "an animator needs a controller");
  [[maybe_unused]] const std::string error = validate(*controller_);
  assert(error.empty() && "invalid controller");
  // compile looks names up in params_, and restart reads the entry_ that compile sets, so this
  // order is needed.
  params_ = Parameters(controller_->parameters);
  compile();
  restart();
}

void StateMachine::compile() {
  const ControllerDef& def = *controller_;
  entry_ = def.entry.empty() ? 0 : std::max(0, stateIndex(def, def.entry));
  for (const StateDef& s : def.states) next_.push_back(s.next.empty() ? -1 : stateIndex(def, s.next));
  // Any-state transitions first, each group in the order given.
  for (bool anyState : {true, false}) {
    for (const TransitionDef& t : def.transitions) {
      if (t.from.empty() != anyState) continue;
      CompiledTransition c{t.from.empty() ? -1 : stateIndex(def, t.from), stateIndex(def, t.to), {}, t.fade,
                           false};
      for (const Condition& cond : t.when) {
        // An unknown name gives -1; holds then refuses the transition, so take does not index with
        // it.
        const int p = params_.find(cond.parameter);
        c.when.push_back({p, cond.test, cond.threshold});
        if (p >= 0 && params_.type(p) == ParamType::Trigger) c.triggered = true;
      }
      transitions_.push_back(std::move(c));
    }
  }
  forward_ = params_.find("Forward", ParamType::Float);
  turn_ = params_.find("Turn", ParamType::Float);
  vertical_ = params_.find("Jump", ParamType::Float);
  jumpLeg_ = params_.find("JumpLeg", ParamType::Float);
}

void StateMachine::restart() { restart(pose_, 0); }

// Parameters keep their values, and pose() stays as it was until the next advance.
void StateMachine::restart(const Pose& from, float fade) {
  from_ = from;
  fadeTime_ = 0;
  fadeLength_ = std::max(0.0f, fade);
  current_ = Playback{entry_, 0, 0};
}

float StateMachine::normalizedTime() const {
  return current_.time / controller_->states[current_.state].length;
}

bool StateMachine::holds(const CompiledTransition& t) const {
  // A transition without conditions counts as holding.
  for (const CompiledCondition& c : t.when) {
    if (c.parameter < 0) return false;
    const float v = params_.value(c.parameter);
    switch (c.test) {
      case Check::IsTrue: if (v == 0) return false; break;
      case Check::IsFalse: if (v != 0) return false; break;
      case Check::Greater: if (!(v > c.threshold)) return false; break;
      case Check::Less: if (!(v < c.threshold)) return false; break;
    }
  }
  return true;
}

void StateMachine::take(const CompiledTransition& t) {
  // Only the triggers this transition tested are cleared; others stay set for a later step.
  for (const CompiledCondition& c : t.when)
    if (params_.type(c.parameter) == ParamType::Trigger) params_.set(c.parameter, 0);
  enter(t.to, t.fade);
}

void StateMachine::enter(int state, float fade) {
  // pose_ may itself be partway through a fade; starting from it keeps an interrupted fade from
  // jumping.
  from_ = pose_;
  fadeTime_ = 0;
  fadeLength_ = fade;
  current_ = Playback{state, 0, 0};
}

// One transition at most per step; a state does not re-enter itself unless a
// trigger asks for it (a bool that stays set would restart it every step).
bool StateMachine::tryTransitions() {
  for (const CompiledTransition& t : transitions_) {
    if (t.from >= 0 && t.from != current_.state) continue;
    if (t.to == current_.state && !t.triggered) continue;
    if (!holds(t)) continue;
    take(t);
    return true;
  }
  return false;
}

Drive StateMachine::drive() const {
  Drive d;
  if (forward_ >= 0) d.forward = params_.value(forward_);
  if (turn_ >= 0) d.turn = params_.value(turn_);
  if (vertical_ >= 0) d.vertical = params_.value(vertical_);
  if (jumpLeg_ >= 0) d.jumpLeg = params_.value(jumpLeg_);
  return d;
}

// 1. Take the first transition whose conditions hold (or the end of a one-pass state).
// 2. Advance the state's time and phase.
// 3. Evaluate its motion and fade from the pose it left.
const Pose& StateMachine::advance(float dt, const Proportions& body) {
  dt = std::max(0.0f, dt);
  if (!tryTransitions()) {
    const StateDef& s = controller_->states[current_.state];
    const int next = next_[current_.state];
    // The time tested is the one before this step: a 1.5 s state that reached 1.52 is left on the
    // next step, and the new state starts at 0 without the extra 0.02.
    if (!s.loop && next >= 0 && current_.time >= s.length) enter(next, s.nextFade);
  }

  const StateDef& s = controller_->states[current_.state];
  const Drive d = drive();
  current_.time += dt;
  // Phase is summed step by step because the rate can change with the drive; rate times total time
  // would jump when it did.
  current_.phase += dt * cycleRate(s.motion, s.length, d, body);
  fadeTime_ += dt;

  MotionInput in;
  in.time = current_.time;
  in.phase = current_.phase;
  in.normalized = std::clamp(current_.time / s.length, 0.0f, 1.0f);
  in.drive = d;
  in.body = body;
  const Pose target = evaluate(s.motion, in);
  // inTransition is false for a zero fade, which also guards the division. A first step of 0.02 s
  // into a 0.1 s fade gives smoothStep(0.2) = 0.104.
  pose_ = inTransition() ? blend(from_, target, smoothStep(fadeTime_ / fadeLength_)) : target;
  return pose_;
}

}  // namespace cf::anim
