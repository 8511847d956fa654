#include "platform/tween/tweens.h"

#include <cmath>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace cf::tween {
namespace {

// Frame times summed in floating point land a hair short of round durations.
constexpr double kEndTolerance = 1e-6;

float sanitize(float seconds) { return seconds >= 0 && std::isfinite(seconds) ? seconds : 0.0f; }

}  // namespace

Tweens::Tweens(const Time& time) : time_(&time) {}

void Tweens::setCapacity(int tweens, int sequences) {
  assert(tweens >= 0 && sequences >= 0 && "capacities are counts");
  if (tweens <= 0) return;
  const auto n = static_cast<std::size_t>(tweens);
  slots_.reserve(n);
  order_.reserve(n);
  freeSlots_.reserve(n);
}

Tween Tweens::add(std::unique_ptr<Channel> channel, const Object* target, float seconds) {
  assert(seconds >= 0 && std::isfinite(seconds) && "a tween lasts 0 seconds or more");
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.channel = std::move(channel);
  s.target.rebind(target);
  s.hasTarget = target != nullptr;
  s.duration = sanitize(seconds);
  s.bornFrame = time_->frameCount;
  s.live = true;
  order_.push_back(index);
  ++live_;
  return Tween(*this, TweenId{index, s.generation});
}

Tweens::Slot* Tweens::find(TweenId id) {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  return s.live && s.generation == id.generation ? &s : nullptr;
}

const Tweens::Slot* Tweens::find(TweenId id) const { return const_cast<Tweens*>(this)->find(id); }

void Tweens::update(float dt) {
  const double scaled = dt;
  const double real = time_->unscaledDeltaTime;
  const int frame = time_->frameCount;
  updating_ = true;
  // Tweens made by the actions below are appended and wait for the next frame.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = order_[i];
    const Slot& s = slots_[index];
    if (!s.live || s.paused || s.bornFrame >= frame) continue;
    step(index, s.unscaled ? real : scaled);
  }
  updating_ = false;
  compact();
}

void Tweens::step(std::uint32_t index, double dt) {
  // Actions may add tweens and move slots_, so slots are looked up again after each.
  if (targetLost(slots_[index])) {
    slots_[index].live = false;
    --live_;
    return;
  }
  Slot& s = slots_[index];
  s.elapsed += dt;
  if (!s.started) {
    if (s.elapsed < s.delay) return;
    if (!begin(index)) return;
  }
  Slot& r = slots_[index];
  const double run = r.elapsed - r.delay;
  if (run >= r.duration - kEndTolerance) {
    finish(index);
    return;
  }
  r.channel->apply(evaluate(r.ease, static_cast<float>(run / r.duration)), r.snapping);
}

bool Tweens::begin(std::uint32_t index) {
  // The start action runs first, so it may set the value the tween starts from.
  if (auto action = std::move(slots_[index].onStart)) {
    slots_[index].onStart = nullptr;
    action();
    const Slot& after = slots_[index];
    if (!after.live || targetLost(after)) return false;
  }
  Slot& s = slots_[index];
  s.channel->begin(s.relative);
  s.started = true;
  return true;
}

void Tweens::finish(std::uint32_t index) {
  Slot& s = slots_[index];
  s.channel->finish(s.snapping);
  s.live = false;
  --live_;
  // Moved out first: the action may add tweens, which can reallocate slots_.
  if (auto action = std::move(s.onComplete)) action();
}

void Tweens::stop(std::uint32_t index, bool complete) {
  Slot& s = slots_[index];
  if (!s.live) return;
  if (!complete || targetLost(s)) {
    s.live = false;
    --live_;
    return;
  }
  if (!s.started && !begin(index)) return;
  if (slots_[index].live) finish(index);
}

template <class Match>
int Tweens::killWhere(Match&& match, bool complete) {
  int count = 0;
  // Tweens that completion actions make meanwhile are not part of this kill.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = order_[i];
    if (!slots_[index].live || !match(slots_[index])) continue;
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
    const Slot& s = slots_[index];
    if (s.live && s.target.object() == &target) return true;
  }
  return false;
}

void Tweens::release(std::uint32_t index) {
  Slot& s = slots_[index];
  const std::uint32_t next = s.generation + 1;
  s = Slot{};
  s.generation = next == 0 ? 1 : next;  // 0 marks the null handle
  freeSlots_.push_back(index);
}

void Tweens::compact() {
  std::size_t kept = 0;
  for (std::uint32_t index : order_) {
    if (slots_[index].live)
      order_[kept++] = index;
    else
      release(index);
  }
  order_.resize(kept);
}

}  // namespace cf::tween
