/*
 * Converts between RGB and hue, saturation and value by cutting the hue circle into six sectors,
 * with red at 0, green at 1/3 and blue at 2/3. Channels, saturation and value are clamped, while
 * fromHsv() wraps the hue.
 */
#include "platform/colorpicker/hsv.h"

#include <algorithm>
#include <cmath>

namespace cf::colorpicker {

Hsv toHsv(const Color& c, float hueIfGrey) {
  const float r = std::clamp(c.r, 0.0f, 1.0f), g = std::clamp(c.g, 0.0f, 1.0f), b = std::clamp(c.b, 0.0f, 1.0f);
  const float max = std::max({r, g, b}), min = std::min({r, g, b});
  const float d = max - min;
  // Black has no largest channel to divide by, so its saturation is set to 0.
  Hsv out{hueIfGrey, max > 0 ? d / max : 0, max};
  if (d <= 0) return out;
  float h;
  if (max == r) h = (g - b) / d;
  else if (max == g) h = 2 + (b - r) / d;
  else h = 4 + (r - g) / d;
  h /= 6;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
  out.h = h < 0 ? h + 1 : h;
  return out;
}

Color fromHsv(const Hsv& hsv, float alpha) {
  const float h = (hsv.h - std::floor(hsv.h)) * 6;
  const float s = std::clamp(hsv.s, 0.0f, 1.0f), v = std::clamp(hsv.v, 0.0f, 1.0f);
  // A tiny negative hue can round up to exactly 6 after wrapping; the remainder brings it back to
  // red.
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  // Hue 0.25 at full saturation and value gives sector 1 and f = 0.5, so q = 0.5 and the colour is
  // (0.5, 1, 0).
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

}  // namespace cf::colorpicker
