// Timed pointer events read from a text file, for tests, demos and the bot.
//
//   # seconds   action   x     y    [finger]
//   1.0         press    270   300
//   1.2         move     280   320
//   1.5         release  280   320
//   2.0         type     35
//   2.1         key      enter
//
// Times are seconds of real (unscaled) time since start-up, 0 to kMaxScriptSeconds;
// positions are pixels, origin bottom left, within +-kMaxScriptPixels; fingers 0
// to kMaxFingers - 1 (default 0). Every field is a whole token: "1move" or
// "10 10 junk" is an error. "type" types the rest of the line into the text
// field being edited, "key" presses an editing key there (enter, escape,
// backspace, delete, left, right, home, end). Lines starting with '#' and
// blank lines are skipped.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace cf::input {

inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;  // 1 MiB
inline constexpr double kMaxScriptSeconds = 86400;           // a day
inline constexpr float kMaxScriptPixels = 1.0e6f;
inline constexpr int kMaxScriptErrors = 20;  // error lines kept; a count of the rest follows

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
  // One line per bad line ("line 3: unknown action \"tap\""), printable ASCII
  // only, joined by '\n'; empty when the script is fine.
  std::string error;
};

ScriptParse parseInputScript(std::string_view text);

// Reads and parses a script file. Refuses what is not a regular file (a folder,
// a device such as /dev/zero, a pipe) and files over kMaxScriptBytes.
ScriptParse loadInputScript(const std::filesystem::path& path);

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
