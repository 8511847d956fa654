// The per-frame walk of a canvas tree: places the root for the screen, lays
// every active RectTransform out against its parent's rectangle, lets widgets
// refresh their look, and lists the graphics to draw, bottom to top.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace cf::ui {

class Canvas;
class Graphic;

// Appends the canvas's live graphics (enabled, on active objects) to
// `drawOrder` in drawing order. `screen` in pixels.
void layoutCanvas(Canvas& canvas, Vec2 screen, std::vector<Graphic*>& drawOrder);

}  // namespace cf::ui
