/*
 * Checks a controller definition before use and describes the first problem as text, with an empty
 * string meaning none was found. Names are resolved by linear search, parameters and states before
 * the transitions that refer to them.
 */
#include "platform/anim/controller.h"

#include <algorithm>

namespace cf::anim {
namespace {

bool hasState(const ControllerDef& def, const std::string& name) {
  return std::any_of(def.states.begin(), def.states.end(),
                     [&](const StateDef& s) { return s.name == name; });
}

// The pointer leads into def.parameters and lasts only while that vector is unchanged.
const ParameterDef* findParameter(const ControllerDef& def, const std::string& name) {
  for (const ParameterDef& p : def.parameters)
    if (p.name == name) return &p;
  return nullptr;
}

std::string checkCondition(const ControllerDef& def, const Condition& c) {
  const ParameterDef* p = findParameter(def, c.parameter);
  if (!p) return "unknown parameter \"" + c.parameter + "\"";
  const bool flag = p->type == ParamType::Bool || p->type == ParamType::Trigger;
  const bool flagTest = c.test == Check::IsTrue || c.test == Check::IsFalse;
  // Flag types need flag tests and numbers need comparisons: a Float with IsTrue gives false
  // against true and is refused, as is a Bool with Greater.
  if (flag != flagTest) return "test does not fit the type of \"" + c.parameter + "\"";
  if (p->type == ParamType::Trigger && c.test == Check::IsFalse)
    return "a trigger can only be tested as set: \"" + c.parameter + "\"";
  return {};
}

}  // namespace

std::string validate(const ControllerDef& def) {
  if (def.states.empty()) return "a controller needs at least one state";
  for (std::size_t i = 0; i < def.parameters.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (def.parameters[i].name == def.parameters[j].name)
        return "parameter \"" + def.parameters[i].name + "\" declared twice";
  for (std::size_t i = 0; i < def.states.size(); ++i) {
    const StateDef& s = def.states[i];
    for (std::size_t j = 0; j < i; ++j)
      if (def.states[j].name == s.name) return "state \"" + s.name + "\" declared twice";
    // Written as a negated comparison so that NaN is refused too; the fade check below does the
    // same.
    if (!(s.length > 0)) return "state \"" + s.name + "\" needs a length above 0";
    // Searches the full list, so a state may go on to itself or to one declared later.
    if (!s.next.empty() && !hasState(def, s.next))
      return "state \"" + s.name + "\" goes on to unknown state \"" + s.next + "\"";
  }
  if (!def.entry.empty() && !hasState(def, def.entry))
    return "unknown entry state \"" + def.entry + "\"";
  for (const TransitionDef& t : def.transitions) {
    // An empty source means any state, but a target must always be named.
    if (!t.from.empty() && !hasState(def, t.from)) return "transition from unknown state \"" + t.from + "\"";
    if (!hasState(def, t.to)) return "transition to unknown state \"" + t.to + "\"";
    if (t.when.empty()) return "transition to \"" + t.to + "\" has no condition";
    if (!(t.fade >= 0)) return "transition to \"" + t.to + "\" has a negative fade";
    for (const Condition& c : t.when)
      if (std::string e = checkCondition(def, c); !e.empty()) return e;
  }
  return {};
}

}  // namespace cf::anim
