// Any text given to --input: the parser must answer with events or one error,
// never crash, and what it accepts must be safe to play into the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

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
    require(std::isfinite(e.time) && e.time >= 0);
    require(std::isfinite(e.event.position.x) && std::isfinite(e.event.position.y));
    require(e.event.finger >= 0);
    if (i > 0) require(events[i - 1].time <= e.time);  // the player relies on the order
  }
}

// The player pushes events as the clock reaches them; the clock jumps to the
// next event's time each frame, so a script with far-apart times still ends.
void play(std::vector<cf::input::TimedPointerEvent> events) {
  cf::input::Input input;
  double now = 0;
  const std::vector<cf::input::TimedPointerEvent> times = events;
  std::size_t next = 0;
  cf::input::InputScriptPlayer player(input, std::move(events), [&now] { return now; });
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    if (next < times.size()) now = times[next++].time;
    player.beginFrame();
    input.beginFrame();
    require(input.touchCount() >= 0);
    if (player.finished() && next >= times.size() && frame > static_cast<int>(times.size())) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  cf::input::ScriptParse parse = cf::input::parseInputScript(text);
  if (!parse.error.empty()) return 0;
  checkAccepted(parse.events);
  play(std::move(parse.events));
  return 0;
}
