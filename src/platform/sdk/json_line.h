// One JSON object on one line, for the events log. Kept here rather than shared
// with the core so the SDK stand-in builds on the standard library alone.
#pragma once

#include <string>
#include <string_view>

namespace cf::sdk {

// Appends `text` as a JSON string literal, quotes included: quote, backslash and
// control characters escaped, invalid UTF-8 replaced by U+FFFD.
void appendJsonString(std::string& out, std::string_view text);

class JsonLine {
 public:
  // Starts {"event":"<event>"
  explicit JsonLine(std::string_view event);

  JsonLine& add(std::string_view key, std::string_view value);
  JsonLine& add(std::string_view key, const char* value) { return add(key, std::string_view(value)); }
  JsonLine& add(std::string_view key, bool value);
  JsonLine& add(std::string_view key, int value);
  JsonLine& add(std::string_view key, double value);  // shortest round-trip form; non-finite as null

  // The finished object, without a newline.
  std::string str() const { return text_ + "}"; }

 private:
  void key(std::string_view key);
  std::string text_;
};

}  // namespace cf::sdk
