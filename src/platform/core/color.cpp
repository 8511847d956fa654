/*
 * Blends two colours channel by channel, alpha included; t is not clamped, so values outside 0 to
 * 1 extrapolate.
 */
#include "platform/core/color.h"

namespace cf {

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace cf
