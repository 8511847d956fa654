// A handle to one running tween, with the options set after creating it:
//   tweens.to(...).setEase(Ease::Linear).setDelay(0.5f).onComplete([&] { ... });
// Options take effect from the tween's next update, so set them in the same
// frame as the tween is made. A handle whose tween has finished or was killed
// is stale: every call on it does nothing and the questions answer false.
// A handle must not outlive the Tweens that made it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/slot_pool.h"
#include "platform/tween/ease.h"

namespace cf::tween {

class Tweens;

// A handle into the tween pool; the all-zero id is null.
struct TweenTag;
using TweenId = Handle<TweenTag>;

class Tween {
 public:
  Tween() = default;
  Tween(Tweens& owner, TweenId id) : owner_(&owner), id_(id) {}

  // Default Ease::OutQuad.
  Tween& setEase(Ease ease);
  // Seconds before the tween starts (reads its start value, runs its start action). [>= 0]
  Tween& setDelay(float seconds);
  // The end value is an offset from the start value (a rotation: turned in its own axes).
  Tween& setRelative(bool relative = true);
  // Written values are rounded to whole numbers (floats and vector components).
  Tween& setSnapping(bool snapping = true);
  // Runs on real time, so it keeps going while the time scale is 0.
  Tween& setUnscaledTime(bool unscaled = true);
  // Runs once when the delay is over, before the first value is written.
  Tween& onStart(std::function<void()> action);
  // Runs once after the end value is written (also on kill with completion);
  // never when the target died first.
  Tween& onComplete(std::function<void()> action);

  // Until it completes or is killed (a paused or delayed tween is active).
  bool isActive() const;
  // Active and not paused; true during the delay.
  bool isPlaying() const;
  // Past its delay: the start value has been read.
  bool hasStarted() const;
  void pause();
  void play();
  // Stops the tween; with `complete` it jumps to the end and runs its completion action.
  void kill(bool complete = false);
  void complete() { kill(true); }

  TweenId id() const { return id_; }

 private:
  Tweens* owner_ = nullptr;
  TweenId id_;
};

}  // namespace cf::tween
