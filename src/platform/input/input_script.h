// Timed pointer events read from a text file, for tests, demos and the bot.
//
//   # seconds   action   x     y    [finger]
//   1.0         press    270   300
//   1.2         move     280   320
//   1.5         release  280   320
//   2.0         type     35
//   2.1         key      enter
//
// Times are seconds of real (unscaled) time since start-up; positions are
// pixels, origin bottom left. "type" types the rest of the line into the text
// field being edited, "key" presses an editing key there (enter, escape,
// backspace, delete, left, right, home, end). Lines starting with '#' and
// blank lines are skipped.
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

// Typed text, or (with `text` empty) the editing key `key`.
struct TimedKeyEvent {
  double time = 0;
  std::string text;
  std::string key;
};

struct ScriptParse {
  std::vector<TimedPointerEvent> events;
  std::vector<TimedKeyEvent> keys;
  std::string error;  // "line 3: unknown action \"tap\"", empty when fine
};

ScriptParse parseInputScript(std::string_view text);

// Pushes each scripted event into the input once its time has come, and hands
// keyboard events to `onKey` (the UI's text input) likewise.
class InputScriptPlayer : public System {
 public:
  using KeySink = std::function<void(const TimedKeyEvent&)>;
  InputScriptPlayer(Input& input, std::vector<TimedPointerEvent> events, std::function<double()> clock,
                    std::vector<TimedKeyEvent> keys = {}, KeySink onKey = {});
  void beginFrame() override;
  bool finished() const { return next_ >= events_.size() && nextKey_ >= keys_.size(); }

 private:
  Input& input_;
  std::vector<TimedPointerEvent> events_;
  std::function<double()> clock_;
  std::vector<TimedKeyEvent> keys_;
  KeySink onKey_;
  std::size_t next_ = 0;
  std::size_t nextKey_ = 0;
};

}  // namespace cf::input
