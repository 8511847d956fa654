// How a canvas laid out for a reference screen (1080 x 1920, portrait) is
// scaled to the window. Canvas units are reference pixels; the scale factor is
// screen pixels per canvas unit.
#pragma once

#include "platform/core/math.h"

namespace cf::ui {

inline constexpr Vec2 kReferenceResolution{1080, 1920};

enum class ScaleMode {
  // The whole reference rectangle fits: the factor is the smaller of the two
  // ratios, and the canvas grows past the reference along the other axis.
  Expand,
  // Blend between matching the width (match 0) and the height (match 1) on a
  // log scale, so 0.5 treats halving and doubling alike.
  MatchWidthOrHeight,
};

struct CanvasScaling {
  ScaleMode mode = ScaleMode::Expand;
  Vec2 reference = kReferenceResolution;  // canvas units [> 0]
  float match = 0;                        // MatchWidthOrHeight only [0, 1]
};

// Screen pixels per canvas unit. Screen sizes below one pixel count as one, so
// a minimised window never yields a zero or infinite factor.
float canvasScaleFactor(const CanvasScaling& scaling, Vec2 screenPixels);

}  // namespace cf::ui
