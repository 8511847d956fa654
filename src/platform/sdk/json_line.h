// One JSON object on one line, for the events log, keys in the order they
// were added.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/json.h"

namespace cf::sdk {

class JsonLine {
 public:
  // Starts {"event":"<event>"
  explicit JsonLine(std::string_view event);

  JsonLine& add(std::string_view key, std::string_view value);
  JsonLine& add(std::string_view key, const char* value) { return add(key, std::string_view(value)); }
  JsonLine& add(std::string_view key, bool value);
  JsonLine& add(std::string_view key, int value);
  JsonLine& add(std::string_view key, double value);  // whole values as integers; non-finite as null

  // The finished object, without a newline.
  std::string str() const { return jsonText(object_); }

 private:
  Json object_ = Json::object();
};

}  // namespace cf::sdk
