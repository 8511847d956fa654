/*
 * Runs tweens kept in a slot pool and listed by age in order_. Each frame update passes the due
 * ones to step, which waits out the delay, calls begin once, applies the eased value and calls
 * finish at the end. Stopping a tween clears live but keeps its slot; compact frees it at the end
 * of update, so indices stay valid while actions run. Kills with completion go through the same
 * begin and finish.
 */
#include "platform/tween/tweens.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace cf::tween {
namespace {

// Frame times summed in floating point land a hair short of round durations.
constexpr double kEndTolerance = 1e-6;

// Negative, infinite and NaN durations become 0 (a comparison with NaN is false), which still
// holds where asserts are compiled out.
float sanitize(float seconds) { return seconds >= 0 && std::isfinite(seconds) ? seconds : 0.0f; }

}  // namespace

Tweens::Tweens(const Time& time) : time_(&time) {}

void Tweens::setCapacity(int tweens, int sequences) {
  assert(tweens >= 0 && sequences >= 0 && "capacities are counts");
  if (tweens <= 0) return;
  const auto n = static_cast<std::size_t>(tweens);
  slots_.reserve(n);
  order_.reserve(n);
}

Tween Tweens::add(std::unique_ptr<Channel> channel, const Object* target, float seconds) {
  assert(seconds >= 0 && std::isfinite(seconds) && "a tween lasts 0 seconds or more");
  const TweenId id = slots_.add(Slot{});
  Slot& s = slot(id.index);
  s.channel = std::move(channel);
  s.target.rebind(target);
  // Tells a tween that never had a target from one whose target is gone: both references are
  // empty, but only the second tween must stop.
  s.hasTarget = target != nullptr;
  s.duration = sanitize(seconds);
  s.bornFrame = time_->frameCount;
  s.live = true;
  order_.push_back(id.index);
  ++live_;
  return Tween(*this, id);
}

Tweens::Slot* Tweens::find(TweenId id) {
  Slot* s = slots_.get(id);
  return s && s->live ? s : nullptr;
}

const Tweens::Slot* Tweens::find(TweenId id) const { return const_cast<Tweens*>(this)->find(id); }

void Tweens::update(float dt) {
  const double scaled = dt;
  const double real = time_->unscaledDeltaTime;
  const int frame = time_->frameCount;
  updating_ = true;
  // Tweens made by the actions below are appended and wait for the next frame.
  const std::size_t n = order_.size();
  // Goes by index, not iterator, because an action can grow order_. A tween made in frame 10 is
  // skipped then and first counts in frame 11.
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = order_[i];
    const Slot& s = slot(index);
    if (!s.live || s.paused || s.bornFrame >= frame) continue;
    step(index, s.unscaled ? real : scaled);
  }
  updating_ = false;
  compact();
}

void Tweens::step(std::uint32_t index, double dt) {
  // Actions may add tweens and move the slots, so slots are looked up again after each.
  if (targetLost(slot(index))) {
    slot(index).live = false;
    --live_;
    return;
  }
  Slot& s = slot(index);
  s.elapsed += dt;
  if (!s.started) {
    if (s.elapsed < s.delay) return;
    if (!begin(index)) return;
  }
  Slot& r = slot(index);
  const double run = r.elapsed - r.delay;
  // A duration of 0 ends here, so the division below never sees it. With delay 0.25, duration 0.5
  // and elapsed 0.5, run is 0.25 and the fraction passed to the ease is 0.5.
  if (run >= r.duration - kEndTolerance) {
    finish(index);
    return;
  }
  r.channel->apply(evaluate(r.ease, static_cast<float>(run / r.duration)), r.snapping);
}

bool Tweens::begin(std::uint32_t index) {
  // The start action runs first, so it may set the value the tween starts from.
  if (auto action = std::move(slot(index).onStart)) {
    // Cleared so that it runs once: if the action completes this same tween, stop calls begin
    // again.
    slot(index).onStart = nullptr;
    action();
    const Slot& after = slot(index);
    if (!after.live || targetLost(after)) return false;
  }
  Slot& s = slot(index);
  s.channel->begin(s.relative);
  s.started = true;
  return true;
}

void Tweens::finish(std::uint32_t index) {
  Slot& s = slot(index);
  s.channel->finish(s.snapping);
  s.live = false;
  --live_;
  // Moved out first: the action may add tweens, which can reallocate the slots.
  if (auto action = std::move(s.onComplete)) action();
}

void Tweens::stop(std::uint32_t index, bool complete) {
  Slot& s = slot(index);
  if (!s.live) return;
  if (!complete || targetLost(s)) {
    s.live = false;
    --live_;
    return;
  }
  // A tween still in its delay runs its start action and reads its start value before it jumps to
  // the end.
  if (!s.started && !begin(index)) return;
  if (slot(index).live) finish(index);
}

template <class Match>
int Tweens::killWhere(Match&& match, bool complete) {
  int count = 0;
  // Tweens that completion actions make meanwhile are not part of this kill.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = order_[i];
    if (!slot(index).live || !match(slot(index))) continue;
    stop(index, complete);
    ++count;
  }
  return count;
}

int Tweens::kill(const Object& target, bool complete) {
  return killWhere([&](const Slot& s) { return s.target.object() == &target; }, complete);
}

int Tweens::killAttached(const GameObject& object, bool complete) {
  return killWhere(
      [&](const Slot& s) {
        const Object* o = s.target.object();
        if (o == &object) return true;
        // Null when o is null or not a component; ownership is checked before gameObject is used.
        const auto* c = dynamic_cast<const Component*>(o);
        return c && c->hasOwner() && &c->gameObject() == &object;
      },
      complete);
}

int Tweens::killAll(bool complete) {
  return killWhere([](const Slot&) { return true; }, complete);
}

bool Tweens::isTweening(const Object& target) const {
  for (std::uint32_t index : order_) {
    const Slot& s = slot(index);
    // A tween killed since the last compaction is still in order_, hence the live check.
    if (s.live && s.target.object() == &target) return true;
  }
  return false;
}

void Tweens::release(std::uint32_t index) {
  slots_.remove(slots_.handleAt(index));
}

// Keeps the age order and writes in place, since kept never passes the read position: 4, 7, 2 with
// 7 dead becomes 4, 2.
void Tweens::compact() {
  std::size_t kept = 0;
  for (std::uint32_t index : order_) {
    if (slot(index).live)
      order_[kept++] = index;
    else
      release(index);
  }
  order_.resize(kept);
}

}  // namespace cf::tween
