// The per-frame walk of a canvas tree: places the root for the screen, lays
// every active RectTransform out against its parent's rectangle, lets widgets
// refresh their look, and lists the graphics to draw, bottom to top.
#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace cf {
class Component;
}

namespace cf::ui {

class Canvas;
class Graphic;
class LayoutHook;

// Which component classes are layout hooks, learnt once per class: the walk
// meets every component of every frame, and most are not hooks.
class HookClasses {
 public:
  LayoutHook* hookOf(Component& c);

 private:
  std::vector<std::pair<const std::type_info*, bool>> known_;
};

// Appends the canvas's live graphics (enabled, on active objects) to
// `drawOrder` in drawing order. `screen` in pixels.
void layoutCanvas(Canvas& canvas, Vec2 screen, std::vector<Graphic*>& drawOrder, HookClasses& hooks);

}  // namespace cf::ui
