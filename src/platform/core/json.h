// JSON text for the scene dump and the events log. Both are written with
// nlohmann-json, so strings are escaped and numbers formatted one way.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace cf {

// An object keeps its keys in the order they were added.
using Json = nlohmann::ordered_json;

// A number as JSON: whole values as integers ("50", not "50.0"), others in the
// shortest form that reads back as the same double; NaN and infinities as null.
Json jsonNumber(double value);
// The same for a float, in the shortest form that reads back as the same float
// (0.1f is written 0.1, not 0.100000001).
Json jsonNumber(float value);

// One line of compact JSON: control characters, quotes and backslashes
// escaped, UTF-8 kept as it is, invalid UTF-8 replaced by U+FFFD.
std::string jsonText(const Json& value);

}  // namespace cf
