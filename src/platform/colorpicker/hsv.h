// Hue, saturation and value: the colour picker's own coordinates.
#pragma once

#include "platform/core/color.h"

namespace cf::colorpicker {

// Each part 0 to 1; hue 0 and 1 are both red.
struct Hsv {
  float h = 0, s = 0, v = 0;
};

// Greys have no hue of their own: they take `hueIfGrey`, so a picker keeps
// its hue while the pick passes through white or black.
Hsv toHsv(const Color& rgb, float hueIfGrey = 0);
Color fromHsv(const Hsv& hsv, float alpha = 1);

}  // namespace cf::colorpicker
