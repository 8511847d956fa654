/*
 * Computes the canvas scale factor from the screen-to-reference ratios of width and height.
 */
#include "platform/ui/canvas_scale.h"

#include <algorithm>
#include <cmath>

namespace cf::ui {

float canvasScaleFactor(const CanvasScaling& scaling, Vec2 screenPixels) {
  const Vec2 screen = glm::max(screenPixels, Vec2(1));
  const Vec2 reference = glm::max(scaling.reference, Vec2(1));
  const Vec2 ratio = screen / reference;
  if (scaling.mode == ScaleMode::Expand) return std::min(ratio.x, ratio.y);
  const float match = std::clamp(scaling.match, 0.0f, 1.0f);
  // Ratios 2 and 0.5 with match 0.5 give 0.5 - 0.5 = 0, a factor of 1; a plain average would give
  // 1.25.
  const float logScale = std::log2(ratio.x) * (1 - match) + std::log2(ratio.y) * match;
  return std::exp2(logScale);
}

}  // namespace cf::ui
