// Number and colour text forms, the feet scale and rounding shared by the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/color.h"

namespace cf {

// World z to feet: (z * 0.5 - 7.5) * 3 in single precision (z = 15 is 0 ft).
float feetFromZ(float z);
// Feet to world z: d / 1.5 + 15.
float zFromFeet(float feet);

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float roundToEven(float value);
int roundToEvenInt(float value);  // saturates at the int range; NaN gives 0
// Towards zero, as a cast does, but saturating at the int range; NaN gives 0.
int truncToInt(float value);

// Text formats: "0" (no decimals), "n0", "n1", "n2" (thousands separated with 0-2 decimals).
// Halves round away from zero, as the usual number formatting does.
std::string formatNumber(double value, std::string_view format);
// General float format: up to 7 significant digits, no trailing zeros ("1.5", "1E+08").
std::string formatGeneral(float value);
// Integer text -> value; nullopt unless the whole text is an optionally signed integer.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

// Colour as eight hex digits RRGGBBAA (no '#').
std::string colorToHex(const Color& c);
// Reads "#RRGGBBAA", "#RRGGBB", "RRGGBBAA" or "RRGGBB"; nullopt if malformed.
std::optional<Color> colorFromHex(std::string_view text);

}  // namespace cf
