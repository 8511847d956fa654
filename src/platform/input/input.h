// Pointer and touch input of one frame. Fed by the window, by input scripts and
// by tests through push(); read by the game and the UI. Positions are pixels
// with the origin at the bottom left of the screen.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"

namespace cf::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};
  Vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Press, Move, Release };

// Fingers are numbered 0 to kMaxFingers - 1; events of other numbers are dropped.
inline constexpr int kMaxFingers = 10;

struct PointerEvent {
  PointerAction action = PointerAction::Press;
  Vec2 position{0};
  int finger = 0;  // 0 is the primary pointer (the mouse's left button)
};

class Input : public System {
 public:
  Input(int screenWidth = 540, int screenHeight = 960) : screen_(screenWidth, screenHeight) {}

  // Feeding: queued and applied at the start of the next frame.
  void push(const PointerEvent& event) {
    if (event.finger >= 0 && event.finger < kMaxFingers) queue_.push_back(event);
  }
  void setScreenSize(int width, int height) { screen_ = {width, height}; }

  // Primary pointer (finger 0): pressed this frame, held now, released this frame.
  bool pointerDown() const { return down_; }
  bool pointerHeld() const { return held_; }
  bool pointerUp() const { return up_; }
  Vec2 pointerPosition() const { return pointer_; }

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* touch(int index) const { return index >= 0 && index < touchCount() ? &touches_[index] : nullptr; }

  // The UI took this finger's press for itself (a panel over the game): from
  // now until the finger lifts, the reads above do not see it. The UI itself
  // routes from the raw reads below, which see every finger.
  void claim(int finger);
  bool rawPointerDown() const { return rawDown_; }
  bool rawPointerHeld() const { return rawHeld_; }
  bool rawPointerUp() const { return rawUp_; }
  const std::vector<Touch>& rawTouches() const { return rawTouches_; }

  Vec2 screenSize() const { return Vec2(screen_); }
  int screenWidth() const { return screen_.x; }
  int screenHeight() const { return screen_.y; }

  // Frame phase 1: applies queued events. A finger changes state at most once
  // per frame, so a press and release queued together are seen in two frames.
  void beginFrame() override;

 private:
  struct Finger {
    bool present = false;  // down, or lifted this frame
    Vec2 position{0};
    Vec2 lastPosition{0};
    bool down = false;
    bool pressedNow = false;
    bool releasedNow = false;
    bool moved = false;
    bool claimed = false;
  };
  // Constant time: fingers are found by number, touches listed in press order.
  Finger* finger(int id) {
    return id >= 0 && id < kMaxFingers && fingers_[id].present ? &fingers_[id] : nullptr;
  }
  // The reads the game sees: the raw ones less the claimed fingers.
  void publish();

  glm::ivec2 screen_;
  std::deque<PointerEvent> queue_;
  std::array<Finger, kMaxFingers> fingers_{};
  std::vector<int> order_;  // present fingers, first pressed first
  std::vector<Touch> touches_, rawTouches_;
  bool down_ = false, held_ = false, up_ = false;
  bool rawDown_ = false, rawHeld_ = false, rawUp_ = false;
  Vec2 pointer_{0};
};

}  // namespace cf::input
