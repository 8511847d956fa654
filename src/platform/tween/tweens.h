// The tween service: animates values over time through a getter and a setter.
// Add it to a world with world.emplaceService<tween::Tweens>(world.time());
// it advances in the update phase on scaled time, so a time scale of 0 freezes
// every tween that does not ask for real time.
//
// Timing: a tween counts its time from the frame after the one it was made in
// (as timed calls do), reads its start value when its delay is over and writes
// its value once per frame; several tweens of one value apply in the order
// they were made, so the newest wins. A tween with a target stops quietly,
// without its completion action, once the target is destroyed; every tween is
// killed when its scene is unloaded.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/system.h"
#include "platform/core/time.h"
#include "platform/tween/channel.h"
#include "platform/tween/tween.h"

namespace cf {
class GameObject;
}

namespace cf::tween {

class Tweens : public System {
 public:
  explicit Tweens(const Time& time);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Room for this many simultaneous tweens before the pool has to grow
  // (running out only costs a reallocation). Sequences are not provided; their
  // count is accepted and ignored.
  void setCapacity(int tweens, int sequences = 0);
  std::size_t capacity() const { return slots_.capacity(); }

  // Animates a value from its present value to `end` over `seconds` [>= 0].
  // `target` (may be null) is the object the value belongs to: the tween dies
  // with it and kill(target) stops it. get and set must stay valid while the
  // target lives (or, with no target, while the scene lives).
  template <Tweenable T>
  Tween to(const Object* target, Getter<T> get, Setter<T> set, const std::type_identity_t<T>& end,
           float seconds) {
    assert(get && set && "a tween needs a getter and a setter");
    if (!get || !set) return {};
    return add(std::make_unique<ValueChannel<T>>(std::move(get), std::move(set), end), target, seconds);
  }

  // Stops every tween whose target is `target`; with `complete` each jumps to its
  // end and runs its completion action. Returns how many were stopped.
  int kill(const Object& target, bool complete = false);
  // The same for tweens on `object` itself or on any of its components (its transform too).
  int killAttached(const GameObject& object, bool complete = false);
  int killAll(bool complete = false);

  bool isTweening(const Object& target) const;
  // Tweens made and not yet completed or killed.
  int activeCount() const { return live_; }

  // Frame phase 4.
  void update(float dt) override;
  void sceneUnloading(Scene& scene) override { killAll(); }

 private:
  friend class Tween;

  struct Slot {
    std::unique_ptr<Channel> channel;
    RefBase target;
    bool hasTarget = false;
    std::function<void()> onStart, onComplete;
    Ease ease = kDefaultEase;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;  // seconds since the tween began counting, delay included
    int bornFrame = 0;
    bool live = false;  // running; the slot itself stays until the frame's compaction
    bool started = false;
    bool paused = false;
    bool relative = false;
    bool snapping = false;
    bool unscaled = false;
  };

  Tween add(std::unique_ptr<Channel> channel, const Object* target, float seconds);
  Slot* find(TweenId id);
  const Slot* find(TweenId id) const;
  void step(std::uint32_t index, double dt);
  // Each returns false when the tween is no longer live afterwards.
  bool begin(std::uint32_t index);
  void finish(std::uint32_t index);
  void stop(std::uint32_t index, bool complete);
  bool targetLost(const Slot& s) const { return s.hasTarget && !s.target; }
  template <class Match>
  int killWhere(Match&& match, bool complete);
  void release(std::uint32_t index);
  void compact();

  const Time* time_;
  Slot& slot(std::uint32_t index) { return *slots_.atIndex(index); }
  const Slot& slot(std::uint32_t index) const { return *slots_.atIndex(index); }
  SlotPool<Slot, TweenTag> slots_;
  std::vector<std::uint32_t> order_;  // live slots in the order they were made
  int live_ = 0;
  bool updating_ = false;
};

}  // namespace cf::tween
