#include "platform/input/input_script.h"

#include <algorithm>
#include <sstream>

namespace cf::input {

ScriptParse parseInputScript(std::string_view text) {
  ScriptParse out;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream ls(line);
    TimedPointerEvent e;
    std::string action;
    if (!(ls >> e.time >> action >> e.event.position.x >> e.event.position.y)) {
      out.error = "line " + std::to_string(lineNo) + ": expected <seconds> <press|move|release> <x> <y> [finger]";
      return out;
    }
    int finger = 0;
    if (ls >> finger) e.event.finger = finger;
    std::string rest;
    if (ls >> rest) {
      out.error = "line " + std::to_string(lineNo) + ": unexpected \"" + rest + "\"";
      return out;
    }
    if (e.time < 0 || finger < 0) {
      out.error = "line " + std::to_string(lineNo) + ": times and fingers cannot be negative";
      return out;
    }
    if (action == "press") e.event.action = PointerAction::Press;
    else if (action == "move") e.event.action = PointerAction::Move;
    else if (action == "release") e.event.action = PointerAction::Release;
    else {
      out.error = "line " + std::to_string(lineNo) + ": unknown action \"" + action + "\"";
      return out;
    }
    out.events.push_back(e);
  }
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const TimedPointerEvent& a, const TimedPointerEvent& b) { return a.time < b.time; });
  return out;
}

InputScriptPlayer::InputScriptPlayer(Input& input, std::vector<TimedPointerEvent> events,
                                     std::function<double()> clock)
    : input_(input), events_(std::move(events)), clock_(std::move(clock)) {}

void InputScriptPlayer::beginFrame() {
  const double now = clock_();
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) input_.push(events_[next_++].event);
}

}  // namespace cf::input
