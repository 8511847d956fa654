// An axis-aligned rectangle: canvas units in a RectTransform's own space, or
// pixels on the screen (origin bottom-left, y up).
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace cf::ui {

struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  static Rect fromSize(Vec2 origin, Vec2 size) { return {origin, origin + size}; }
  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  // Edges count as inside, so a tap on the border of a button still hits it.
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  // Point at fractions `t` of the size from min (0,0 bottom-left, 1,1 top-right).
  Vec2 at(Vec2 t) const { return min + size() * t; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace cf::ui
