/*
 * Turns floating-point numbers into JSON values and JSON values into text; floats pass through
 * their shortest decimal text and then share the double path.
 */
#include "platform/core/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace cf {

Json jsonNumber(double value) {
  if (!std::isfinite(value)) return nullptr;
  // Whole doubles below 1e15 are exact and fit 64 bits, so the cast loses nothing but the sign of
  // -0.
  if (value == std::floor(value) && std::abs(value) < 1e15) return static_cast<std::int64_t>(value);
  return value;
}

Json jsonNumber(float value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double asDouble = 0;
  std::from_chars(text, written.ptr, asDouble);
  return jsonNumber(asDouble);
}

std::string jsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace cf
