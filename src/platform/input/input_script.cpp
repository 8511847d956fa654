/*
 * Reads a text script of timed pointer and keyboard events and plays it back against a clock.
 * loadInputScript() checks and reads the file, then hands the text to parseInputScript(), which
 * sends each line that is not blank or a comment to parseKeyLine() or parseLine(). Those two
 * return an error text, empty on success, and a single bad line empties both event lists. The
 * lists come out sorted by time, which InputScriptPlayer relies on: it walks each with an index
 * that only moves forward.
 */
#include "platform/input/input_script.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>

namespace cf::input {
namespace {

// Whitespace-separated tokens of one line.
std::vector<std::string_view> tokens(std::string_view line) {
  // The views point into the caller's line, which must outlive them; parseKeyLine() also uses
  // their addresses to find where a text starts.
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// A token for an error line: printable ASCII only, so no control byte reaches
// the terminal, and short.
std::string shown(std::string_view token) {
  constexpr std::size_t kMax = 24;
  std::string out = "\"";
  for (unsigned char c : token.substr(0, kMax)) out.push_back(c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?');
  return out + (token.size() > kMax ? "...\"" : "\"");
}

// The whole token as a number, or nothing.
template <class T>
std::optional<T> number(std::string_view token) {
  T value{};
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects
  // "1move", which parses as 1 with four characters left over.
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

std::optional<PointerAction> actionNamed(std::string_view name) {
  if (name == "press") return PointerAction::Press;
  if (name == "move") return PointerAction::Move;
  if (name == "release") return PointerAction::Release;
  return std::nullopt;
}

constexpr std::string_view kKeyNames[] = {"enter", "escape", "backspace", "delete", "left", "right", "home", "end"};

std::optional<double> timeOf(std::string_view token) {
  const auto time = number<double>(token);
  // from_chars accepts "nan", which would slip through both range comparisons and break the
  // ordering the sorts need; isfinite stops it.
  if (!time || !std::isfinite(*time) || *time < 0 || *time > kMaxScriptSeconds) return std::nullopt;
  return time;
}

// "<seconds> type <text>" or "<seconds> key <name>"; the error when it is bad.
std::string parseKeyLine(std::string_view line, const std::vector<std::string_view>& t, TimedKeyEvent* e) {
  // t must hold at least two tokens, which parseInputScript() checks before calling.
  const auto time = timeOf(t[0]);
  if (!time) return "time " + shown(t[0]) + " is not a number of seconds from 0 to 86400";
  e->time = *time;
  if (t[1] == "key") {
    if (t.size() != 3) return "\"key\" needs one key name";
    if (std::find(std::begin(kKeyNames), std::end(kKeyNames), t[2]) == std::end(kKeyNames))
      return "unknown key " + shown(t[2]);
    e->key = std::string(t[2]);
    return {};
  }
  if (t.size() < 3) return "\"type\" needs a text";
  // The text runs from its first token to the end of the line, spaces kept.
  const std::size_t from = static_cast<std::size_t>(t[2].data() - line.data());
  const std::size_t to = static_cast<std::size_t>(t.back().data() + t.back().size() - line.data());
  const std::string_view text = line.substr(from, to - from);
  // A tab between words is refused here too, since the slice keeps the whitespace between tokens.
  if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
    return "text " + shown(text) + " has control characters";
  e->text = std::string(text);
  return {};
}

// One pointer line; the error (without the line number) when it is bad.
std::string parseLine(const std::vector<std::string_view>& t, TimedPointerEvent* e) {
  if (t.size() < 4 || t.size() > 5) return "expected <seconds> <press|move|release> <x> <y> [finger]";
  const auto time = timeOf(t[0]);
  if (!time) return "time " + shown(t[0]) + " is not a number of seconds from 0 to 86400";
  const auto action = actionNamed(t[1]);
  if (!action) return "unknown action " + shown(t[1]);
  for (int i : {2, 3}) {
    const auto v = number<float>(t[i]);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > kMaxScriptPixels) return "position " + shown(t[i]) + " is not a number of pixels";
  }
  int finger = 0;
  if (t.size() == 5) {
    const auto f = number<int>(t[4]);
    if (!f || *f < 0 || *f >= kMaxFingers) return "finger " + shown(t[4]) + " is not a whole number from 0 to 9";
    finger = *f;
  }
  e->time = *time;
  // The loop above has already parsed both coordinates, so dereferencing these second results is
  // valid.
  e->event = {*action, {*number<float>(t[2]), *number<float>(t[3])}, finger};
  return {};
}

}  // namespace

ScriptParse parseInputScript(std::string_view text) {
  ScriptParse out;
  int lineNo = 0, errors = 0;
  // start ends one past the size, which stops the loop. A text ending in a newline yields one last
  // blank line, skipped like the others.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t nl = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, nl - start);
    start = nl + 1;
    ++lineNo;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    const std::vector<std::string_view> t = tokens(line);
    std::string problem;
    if (t.size() >= 2 && (t[1] == "type" || t[1] == "key")) {
      TimedKeyEvent k;
      problem = parseKeyLine(line, t, &k);
      if (problem.empty()) out.keys.push_back(std::move(k));
    } else {
      TimedPointerEvent e;
      problem = parseLine(t, &e);
      if (problem.empty()) out.events.push_back(e);
    }
    // Each bad line is counted, but only the first 20 keep their message: 23 bad lines give 20
    // messages and "and 3 more bad lines".
    if (!problem.empty() && ++errors <= kMaxScriptErrors) {
      out.error += (out.error.empty() ? "" : "\n") + ("line " + std::to_string(lineNo) + ": " + problem);
    }
  }
  if (errors > kMaxScriptErrors)
    out.error += "\nand " + std::to_string(errors - kMaxScriptErrors) + " more bad lines";
  if (!out.error.empty()) {
    out.events.clear();
    out.keys.clear();
  }
  // Stable, so events with equal times keep their script order: a press and then a release, both
  // at 1.0, stay in that sequence.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const TimedPointerEvent& a, const TimedPointerEvent& b) { return a.time < b.time; });
  std::stable_sort(out.keys.begin(), out.keys.end(),
                   [](const TimedKeyEvent& a, const TimedKeyEvent& b) { return a.time < b.time; });
  return out;
}

ScriptParse loadInputScript(const std::filesystem::path& path) {
  ScriptParse out;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    out.error = "cannot be read";
    return out;
  }
  // Tested before opening, because opening a pipe can block until a writer appears and a device
  // may have no end.
  if (!S_ISREG(st.st_mode)) {
    out.error = S_ISDIR(st.st_mode) ? "is a folder, not a script" : "is not a regular file";
    return out;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxScriptBytes) {
    out.error = "is larger than the 1 MiB a script may have";
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  // Read one byte more than allowed, in case the file grew since stat.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eof and fail but not bad, so a short read is the normal
  // case and no error.
  if (in.bad() || !in.is_open()) {
    out.error = "cannot be read";
    return out;
  }
  // Cuts the buffer to the bytes really read; otherwise the zero padding would reach the parser.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) {
    out.error = "is larger than the 1 MiB a script may have";
    return out;
  }
  return parseInputScript(text);
}

InputScriptPlayer::InputScriptPlayer(Input& input, std::vector<TimedPointerEvent> events,
                                     std::function<double()> clock, std::vector<TimedKeyEvent> keys, KeySink onKey)
    : input_(input),
      events_(std::move(events)),
      clock_(std::move(clock)),
      keys_(std::move(keys)),
      onKey_(std::move(onKey)) {}

void InputScriptPlayer::beginFrame() {
  // Read once, so both lists are judged against the same instant. The 1e-9 margin lets an event
  // fire when rounding leaves the clock a hair short of its time. After a long frame all overdue
  // events go out together, in order.
  const double now = clock_();
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) input_.push(events_[next_++].event);
  while (nextKey_ < keys_.size() && keys_[nextKey_].time <= now + 1e-9) {
    // Without a sink the event is still passed over, so finished() can become true.
    if (onKey_) onKey_(keys_[nextKey_]);
    ++nextKey_;
  }
}

}  // namespace cf::input
