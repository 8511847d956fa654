#include "platform/core/math.h"
#include "platform/input/input.h"

#include <algorithm>

namespace cf::input {

Input::Finger* Input::finger(int id) {
  for (auto& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void Input::beginFrame() {
  // 1. Forget fingers lifted last frame; clear this frame's edges.
  std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
  for (auto& f : fingers_) {
    f.lastPosition = f.position;
    f.pressedNow = f.releasedNow = f.moved = false;
  }
  // 2. Apply queued events until one would change a finger a second time.
  std::vector<int> changed;
  while (!queue_.empty()) {
    const PointerEvent e = queue_.front();
    Finger* f = finger(e.finger);
    const bool transition = e.action != PointerAction::Move;
    if (transition && std::find(changed.begin(), changed.end(), e.finger) != changed.end()) break;
    queue_.pop_front();
    if (e.action == PointerAction::Press) {
      if (f && f->down) continue;  // already down: a repeated press is ignored
      if (!f) {
        fingers_.push_back({e.finger, e.position, e.position, false, false, false, false, false});
        f = &fingers_.back();
      }
      f->down = true;
      f->pressedNow = true;
      f->position = f->lastPosition = e.position;
      changed.push_back(e.finger);
    } else if (e.action == PointerAction::Release) {
      if (!f || !f->down) continue;
      f->down = false;
      f->releasedNow = true;
      f->position = e.position;
      changed.push_back(e.finger);
    } else if (f && f->down) {
      f->position = e.position;
      f->moved = true;
    }
  }
  // 3. Publish touches and the primary pointer.
  rawTouches_.clear();
  for (auto& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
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
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (!fingers_[i].claimed) touches_.push_back(rawTouches_[i]);
  Finger* primary = finger(0);
  const bool seen = primary && !primary->claimed;
  down_ = seen && rawDown_;
  up_ = seen && rawUp_;
  held_ = seen && rawHeld_;
}

}  // namespace cf::input
