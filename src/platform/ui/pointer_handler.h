// Pointer events for components on UI objects. A component that implements
// this interface (widgets, PointerTrigger, or a game behaviour such as a
// slider's drag feedback) receives the events of the object the pointer
// targets:
//   1. The pointer hits the topmost graphic that takes it (last drawn first).
//   2. The target is the nearest object, from that graphic's up through its
//      parents, that has a live (active and enabled) PointerHandler.
//   3. Every live PointerHandler on the target gets the event, in component
//      order.
// Down goes to the target under a press; drags and up go to the object that
// took the down, wherever the pointer is; click follows up when the release
// targets the same object.
#pragma once

#include "platform/core/math.h"

namespace cf::ui {

struct PointerEventData {
  Vec2 position{0};       // screen pixels, origin bottom-left
  Vec2 pressPosition{0};  // where the press began
  Vec2 delta{0};          // since the previous event of this press
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEventData& event) {}
  virtual void onPointerUp(const PointerEventData& event) {}
  virtual void onPointerClick(const PointerEventData& event) {}
  // The pointer moved while held, after a down on this object.
  virtual void onDrag(const PointerEventData& event) {}
};

// Widgets that keep their look in step with their state once per layout
// (a slider's fill, a button's tint) before their children are laid out.
class LayoutHook {
 public:
  virtual ~LayoutHook() = default;
  virtual void onLayout() = 0;
};

}  // namespace cf::ui
