/*
 * Stores each parameter, whatever its type, as one float, with a second float for the speed of its
 * damped approach. Names are searched one by one, so a caller can look an index up once and then
 * read, set or damp through it. damp carries the velocity from call to call, and reset clears it.
 */
#include "platform/anim/parameters.h"

#include <algorithm>
#include <cassert>

namespace cf::anim {

Parameters::Parameters(const std::vector<ParameterDef>& defs) {
  for (const ParameterDef& d : defs) {
    assert(find(d.name) < 0 && "parameter declared twice");
    const bool isFlag = d.type == ParamType::Bool || d.type == ParamType::Trigger;
    const float v = isFlag ? (d.initial != 0 ? 1.0f : 0.0f) : d.initial;
    slots_.push_back({d.name, d.type, v, v, 0});
  }
}

int Parameters::find(std::string_view name, ParamType type) const {
  const int i = find(name);
  return i >= 0 && slots_[i].type == type ? i : -1;
}

int Parameters::find(std::string_view name) const {
  for (int i = 0; i < size(); ++i)
    if (slots_[i].name == name) return i;
  return -1;
}

void Parameters::damp(int i, float target, float smoothTime, float dt) {
  Slot& s = slots_[i];
  if (smoothTime <= 0 || dt <= 0) {
    // A zero smoothTime jumps to the target; a zero dt alone leaves value and velocity as they
    // are.
    if (smoothTime <= 0) s.value = target, s.velocity = 0;
    return;
  }
  // Critically damped spring, integrated exactly enough for game steps.
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // From 0 toward 1 with smoothTime 0.2 and dt 0.02: x is 0.2, decay about 0.819 and next about
  // 0.017.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = s.value - target;
  const float temp = (s.velocity + omega * change) * dt;
  s.velocity = (s.velocity - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - s.value > 0) == (next > target)) {
    next = target;
    s.velocity = 0;
  }
  s.value = next;
}

void Parameters::reset() {
  for (Slot& s : slots_) {
    s.value = s.initial;
    s.velocity = 0;
  }
}

}  // namespace cf::anim
