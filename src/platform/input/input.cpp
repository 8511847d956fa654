/*
 * Turns queued pointer events into one frame's touches and primary pointer state. beginFrame()
 * retires lifted fingers, applies as much of the queue as the frame allows, then builds the raw
 * reads from the finger slots. publish() derives the game's reads from those by leaving out
 * claimed fingers, and claim() runs it again so that a claim takes effect within the current
 * frame.
 */
#include "platform/core/math.h"
#include "platform/input/input.h"

#include <algorithm>

namespace cf::input {

void Input::beginFrame() {
  // 1. Forget fingers lifted last frame; clear this frame's edges.
  std::erase_if(order_, [&](int id) {
    if (fingers_[id].down) return false;
    // Resetting the slot also drops its claim, so the finger's next press is visible to the game
    // again.
    fingers_[id] = Finger{};
    return true;
  });
  for (int id : order_) {
    Finger& f = fingers_[id];
    f.lastPosition = f.position;
    f.pressedNow = f.releasedNow = f.moved = false;
  }
  // 2. Apply queued events until one would change a finger a second time.
  std::array<bool, kMaxFingers> changed{};
  while (!queue_.empty()) {
    const PointerEvent e = queue_.front();
    Finger* f = finger(e.finger);
    const bool transition = e.action != PointerAction::Move;
    // The event stays at the front and everything behind it waits too, so order across fingers
    // holds. With press, move and release queued for finger 0, the press and move apply now and
    // the release next frame.
    if (transition && changed[e.finger]) break;
    queue_.pop_front();
    if (e.action == PointerAction::Press) {
      if (f && f->down) continue;  // already down: a repeated press is ignored
      if (!f) {
        f = &fingers_[e.finger];
        f->present = true;
        order_.push_back(e.finger);
      }
      f->down = true;
      f->pressedNow = true;
      f->position = f->lastPosition = e.position;
      changed[e.finger] = true;
    } else if (e.action == PointerAction::Release) {
      if (!f || !f->down) continue;
      f->down = false;
      f->releasedNow = true;
      f->position = e.position;
      changed[e.finger] = true;
    } else if (f && f->down) {
      f->position = e.position;
      f->moved = true;
    }
  }
  // 3. Publish touches and the primary pointer.
  rawTouches_.clear();
  for (int id : order_) {
    const Finger& f = fingers_[id];
    Touch t;
    t.fingerId = id;
    t.position = f.position;
    t.deltaPosition = f.pressedNow ? Vec2(0) : f.position - f.lastPosition;
    t.phase = f.pressedNow ? TouchPhase::Began
              : f.releasedNow ? TouchPhase::Ended
              : (f.moved && glm::length(t.deltaPosition) > 0) ? TouchPhase::Moved
                                                               : TouchPhase::Stationary;
    rawTouches_.push_back(t);
  }
  Finger* primary = finger(0);
  rawDown_ = primary && primary->pressedNow;
  rawUp_ = primary && primary->releasedNow;
  rawHeld_ = primary && primary->down;
  if (primary) pointer_ = primary->position;
  publish();
}

void Input::claim(int id) {
  Finger* f = finger(id);
  if (!f || f->claimed) return;
  f->claimed = true;
  publish();
}

void Input::publish() {
  touches_.clear();
  // order_ and rawTouches_ run in parallel: beginFrame() pushes one touch per entry, and a claim
  // changes neither.
  for (std::size_t i = 0; i < order_.size(); ++i)
    if (!fingers_[order_[i]].claimed) touches_.push_back(rawTouches_[i]);
  Finger* primary = finger(0);
  const bool seen = primary && !primary->claimed;
  down_ = seen && rawDown_;
  up_ = seen && rawUp_;
  held_ = seen && rawHeld_;
}

}  // namespace cf::input
