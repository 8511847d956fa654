#include "platform/input/input_script.h"

#include <algorithm>
#include <sstream>

namespace cf::input {

namespace {

constexpr std::string_view kKeyNames[] = {"enter", "escape", "backspace", "delete", "left", "right", "home", "end"};

// "<seconds> type <text>" or "<seconds> key <name>"; false when the line is neither.
bool keyboardLine(const std::string& line, int lineNo, ScriptParse& out) {
  std::istringstream ls(line);
  TimedKeyEvent e;
  std::string action;
  if (!(ls >> e.time >> action) || (action != "type" && action != "key")) return false;
  std::string rest;
  std::getline(ls, rest);
  const auto first = rest.find_first_not_of(" \t");
  const auto last = rest.find_last_not_of(" \t\r");
  rest = first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
  const std::string where = "line " + std::to_string(lineNo) + ": ";
  if (e.time < 0) out.error = where + "times cannot be negative";
  else if (rest.empty()) out.error = where + "\"" + action + "\" needs " + (action == "type" ? "a text" : "a key name");
  else if (action == "type") e.text = rest;
  else if (std::find(std::begin(kKeyNames), std::end(kKeyNames), rest) != std::end(kKeyNames)) e.key = rest;
  else out.error = where + "unknown key \"" + rest + "\"";
  if (out.error.empty()) out.keys.push_back(e);
  return true;
}

}  // namespace

ScriptParse parseInputScript(std::string_view text) {
  ScriptParse out;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    if (keyboardLine(line, lineNo, out)) {
      if (!out.error.empty()) return out;
      continue;
    }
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
  std::stable_sort(out.keys.begin(), out.keys.end(),
                   [](const TimedKeyEvent& a, const TimedKeyEvent& b) { return a.time < b.time; });
  return out;
}

InputScriptPlayer::InputScriptPlayer(Input& input, std::vector<TimedPointerEvent> events,
                                     std::function<double()> clock, std::vector<TimedKeyEvent> keys, KeySink onKey)
    : input_(input),
      events_(std::move(events)),
      clock_(std::move(clock)),
      keys_(std::move(keys)),
      onKey_(std::move(onKey)) {}

void InputScriptPlayer::beginFrame() {
  const double now = clock_();
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) input_.push(events_[next_++].event);
  while (nextKey_ < keys_.size() && keys_[nextKey_].time <= now + 1e-9) {
    if (onKey_) onKey_(keys_[nextKey_]);
    ++nextKey_;
  }
}

}  // namespace cf::input
