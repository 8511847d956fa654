// Any text given to --input: the parser must answer with events or with error
// lines, never crash, and what it accepts must be safe to play into the input.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

constexpr int kMaxFrames = 4096;  // enough to drain any short script; bounds the run

void require(bool ok) {
  if (!ok) std::abort();  // libFuzzer reports the abort with the input that caused it
}

void checkAccepted(const std::vector<cf::input::TimedPointerEvent>& events) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    require(std::isfinite(e.time) && e.time >= 0 && e.time <= cf::input::kMaxScriptSeconds);
    for (float v : {e.event.position.x, e.event.position.y})
      require(std::isfinite(v) && std::fabs(v) <= cf::input::kMaxScriptPixels);
    require(e.event.finger >= 0 && e.event.finger < cf::input::kMaxFingers);
    if (i > 0) require(events[i - 1].time <= e.time);  // the player relies on the order
  }
}

// Typed text goes into a text field: no control bytes; a key has a name.
void checkAccepted(const std::vector<cf::input::TimedKeyEvent>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    require(std::isfinite(k.time) && k.time >= 0 && k.time <= cf::input::kMaxScriptSeconds);
    require(k.text.empty() != k.key.empty());
    for (unsigned char c : k.text) require(c >= 0x20 && c != 0x7f);
    if (i > 0) require(keys[i - 1].time <= k.time);
  }
}

// Errors reach the terminal: printable ASCII, one line per bad line (each
// naming its line), a bounded number of them, and nothing to play beside them.
void checkRefused(const cf::input::ScriptParse& parse) {
  require(parse.events.empty() && parse.keys.empty());
  int lines = 0;
  std::string_view rest = parse.error;
  while (!rest.empty()) {
    const std::size_t nl = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, nl);
    require(!line.empty() && (line.rfind("line ", 0) == 0 || line.rfind("and ", 0) == 0));
    for (unsigned char c : line) require(c >= 0x20 && c < 0x7f);
    ++lines;
    rest = nl < rest.size() ? rest.substr(nl + 1) : std::string_view{};
  }
  require(lines >= 1 && lines <= cf::input::kMaxScriptErrors + 1);
}

// The player pushes events (and hands keys on) as the clock reaches them; the
// clock jumps to the next time each frame, so far-apart times still end.
void play(cf::input::ScriptParse parse) {
  cf::input::Input input;
  double now = 0;
  std::vector<double> times;
  for (const auto& e : parse.events) times.push_back(e.time);
  for (const auto& k : parse.keys) times.push_back(k.time);
  std::sort(times.begin(), times.end());
  const std::size_t keyCount = parse.keys.size();
  std::size_t next = 0, typed = 0;
  cf::input::InputScriptPlayer player(input, std::move(parse.events), [&now] { return now; }, std::move(parse.keys),
                                      [&typed](const cf::input::TimedKeyEvent&) { ++typed; });
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    if (next < times.size()) now = times[next++];
    player.beginFrame();
    input.beginFrame();
    require(input.touchCount() <= cf::input::kMaxFingers);
    if (player.finished() && next >= times.size() && frame > static_cast<int>(times.size())) break;
  }
  if (player.finished()) require(typed == keyCount);  // every key reached the text field, once
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  cf::input::ScriptParse parse = cf::input::parseInputScript(text);
  if (!parse.error.empty()) {
    checkRefused(parse);
    return 0;
  }
  checkAccepted(parse.events);
  checkAccepted(parse.keys);
  play(std::move(parse));
  return 0;
}
