// Which UI object the pointer is on. A graphic takes the pointer when it is
// enabled on an active object, has raycastTarget on, is not scaled to zero
// and its rectangle holds the point; the last drawn such graphic wins.
#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace cf {
class GameObject;
}

namespace cf::ui {

class Graphic;
class PointerHandler;

bool takesPointer(const Graphic& graphic, Vec2 screen);

// Topmost graphic of `drawOrder` (bottom to top) that takes the pointer at
// `screen` (pixels), or null.
Graphic* raycast(std::span<Graphic* const> drawOrder, Vec2 screen);

// The object that gets the events of a hit on `hit`: its own object or the
// nearest parent with a live PointerHandler; null when there is none (the hit
// is swallowed).
GameObject* pointerTarget(const Graphic& hit);

// Live PointerHandlers of an object, in component order.
std::vector<PointerHandler*> pointerHandlers(const GameObject& object);

}  // namespace cf::ui
