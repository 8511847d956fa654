/*
 * Fills one JSON object key by key, beginning with the event name; each add() returns the same
 * object, so calls chain until str() makes the text.
 */
#include "platform/sdk/json_line.h"

namespace cf::sdk {

JsonLine::JsonLine(std::string_view event) { object_["event"] = event; }

JsonLine& JsonLine::add(std::string_view key, std::string_view value) {
  object_[std::string(key)] = value;
  return *this;
}

JsonLine& JsonLine::add(std::string_view key, bool value) {
  object_[std::string(key)] = value;
  return *this;
}

JsonLine& JsonLine::add(std::string_view key, int value) {
  object_[std::string(key)] = value;
  return *this;
}

// The one overload that converts its value first.
JsonLine& JsonLine::add(std::string_view key, double value) {
  object_[std::string(key)] = jsonNumber(value);
  return *this;
}

}  // namespace cf::sdk
