/*
 * Converts numbers and colours to and from text, and world z to and from feet. formatNumber uses a
 * fixed number of decimals or falls back to formatGeneral, and the parse functions give nullopt
 * unless they consume the whole text. Rounding differs: roundToEven sends exact halves to the even
 * neighbour, fixed sends them away from zero.
 */
#include "platform/core/format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

namespace cf {

float feetFromZ(float z) {
  const float half = z * 0.5f;
  const float shifted = half - 7.5f;
  return shifted * 3.0f;
}

// Inverse of feetFromZ up to rounding: 7.5 feet gives 5 + 15 = 20, and z = 20 gives (10 - 7.5) * 3
// = 7.5.
float zFromFeet(float feet) { return feet / 1.5f + 15.0f; }

float roundToEven(float value) { return std::nearbyint(value); }  // default rounding mode: to nearest even

int truncToInt(float value) {
  // A float outside the int range makes a plain cast undefined.
  if (std::isnan(value)) return 0;
  // The largest int has no exact float, so the bound is 2^31, the first float that no longer fits.
  if (value >= 2147483648.0f) return 2147483647;
  if (value <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(value);
}

int roundToEvenInt(float value) { return truncToInt(roundToEven(value)); }

namespace {

std::string groupThousands(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[i];
    const int left = n - 1 - i;
    // A comma goes in when the digits left are a nonzero multiple of three: 1234567 gets one after
    // the 1 (6 left) and one after the 4 (3 left).
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

std::string fixed(double value, int decimals, bool grouped) {
  const double scale = std::pow(10.0, decimals);
  // Away from zero at exact halves; the small nudge absorbs binary noise like 2.675.
  const double magnitude = std::floor(std::abs(value) * scale + 0.5 + 1e-9) / scale;
  // A value that rounds to zero loses its sign: -0.004 with two decimals gives 0.00.
  const bool negative = value < 0 && magnitude != 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, magnitude);
  std::string s = buf;
  std::string intPart = s.substr(0, s.find('.'));
  std::string frac = decimals > 0 ? s.substr(s.find('.')) : "";
  if (grouped) intPart = groupThousands(intPart);
  return (negative ? "-" : "") + intPart + frac;
}

}  // namespace

std::string formatNumber(double value, std::string_view format) {
  if (format == "0") return fixed(value, 0, false);
  // One digit from 0 to 9 sets the decimals, so 1234.5 with "n1" gives 1,234.5. The cast matters
  // because isdigit is undefined for negative char values.
  if (format.size() == 2 && (format[0] == 'n' || format[0] == 'N') && std::isdigit(static_cast<unsigned char>(format[1])))
    return fixed(value, format[1] - '0', true);
  return formatGeneral(static_cast<float>(value));
}

std::string formatGeneral(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  std::string s = buf;
  // %G writes "1E+08"; keep that form but drop trailing zeros of the mantissa.
  std::string mantissa = s, exponent;
  if (auto e = s.find('E'); e != std::string::npos) {
    mantissa = s.substr(0, e);
    exponent = s.substr(e);
    // Two exponent digits at least, as "1E+08".
    if (exponent.size() == 3) exponent.insert(2, "0");
  }
  // Without a point the trailing zeros belong to the number, so 100 must stay 100.
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  if (mantissa == "-0") mantissa = "0";
  return mantissa + exponent;
}

std::optional<int> parseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars reads a leading minus but not a plus.
  if (text.front() == '+') text.remove_prefix(1);
  int v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Overflow shows in ec, and trailing characters leave ptr short of the end.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> parseFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // strtof needs a terminated string, which a string_view does not promise.
  std::string s(text);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // When nothing converts, end stays at the start, so this rejects that case too.
  if (end != s.c_str() + s.size()) return std::nullopt;
  return v;
}

std::string colorToHex(const Color& c) {
  // Clamping keeps each channel to two digits; 0.5 gives 127.5, rounded to 128 and written 80.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

std::optional<Color> colorFromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  unsigned v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    auto [ptr, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, v[i], 16);
    // A pair such as "1G" converts the 1 and stops early without an error, so the pointer is
    // checked as well.
    if (ec != std::errc() || ptr != text.data() + 2 * i + 2) return std::nullopt;
  }
  return Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
}

}  // namespace cf
