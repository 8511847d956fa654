// Timed pointer events read from a text file, for tests, demos and the bot.
//
//   # seconds   action   x     y    [finger]
//   1.0         press    270   300
//   1.2         move     280   320
//   1.5         release  280   320
//
// Times are seconds of real (unscaled) time since start-up; positions are
// pixels, origin bottom left. Lines starting with '#' and blank lines are skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace cf::input {

struct TimedPointerEvent {
  double time = 0;
  PointerEvent event;
};

struct ScriptParse {
  std::vector<TimedPointerEvent> events;
  std::string error;  // "line 3: unknown action \"tap\"", empty when fine
};

ScriptParse parseInputScript(std::string_view text);

// Pushes each scripted event into the input once its time has come.
class InputScriptPlayer : public System {
 public:
  InputScriptPlayer(Input& input, std::vector<TimedPointerEvent> events, std::function<double()> clock);
  void beginFrame() override;
  bool finished() const { return next_ >= events_.size(); }

 private:
  Input& input_;
  std::vector<TimedPointerEvent> events_;
  std::function<double()> clock_;
  std::size_t next_ = 0;
};

}  // namespace cf::input
