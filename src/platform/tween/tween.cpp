/*
 * Forwards the calls on a tween handle to the state kept by its owner. Each call looks the id up
 * again, and a null result, from an empty handle or a stale one, makes it do nothing or answer
 * false. The setters return the handle itself so that calls can be chained.
 */
#include "platform/tween/tween.h"

#include <cassert>
#include <cmath>

#include "platform/tween/tweens.h"

namespace cf::tween {

Tween& Tween::setEase(Ease ease) {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->ease = ease;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) {
    assert(!s->started && "the delay of a started tween is over");
    assert(seconds >= 0 && std::isfinite(seconds) && "a delay is 0 seconds or more");
    // Asserts vanish in builds with NDEBUG, so the rules are applied again here: a started tween
    // keeps its delay, and a negative, infinite or NaN delay becomes 0.
    if (!s->started) s->delay = seconds >= 0 && std::isfinite(seconds) ? seconds : 0.0f;
  }
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) {
    assert(!s->started && "a started tween has read its start value already");
    // The end value is worked out from this flag when the tween starts, so a later change is
    // ignored.
    if (!s->started) s->relative = relative;
  }
  return *this;
}

Tween& Tween::setSnapping(bool snapping) {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->snapping = snapping;
  return *this;
}

Tween& Tween::setUnscaledTime(bool unscaled) {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::onStart(std::function<void()> action) {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->onStart = std::move(action);
  return *this;
}

Tween& Tween::onComplete(std::function<void()> action) {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->onComplete = std::move(action);
  return *this;
}

bool Tween::isActive() const { return owner_ && owner_->find(id_); }

bool Tween::isPlaying() const {
  const auto* s = owner_ ? owner_->find(id_) : nullptr;
  return s && !s->paused;
}

bool Tween::hasStarted() const {
  const auto* s = owner_ ? owner_->find(id_) : nullptr;
  return s && s->started;
}

void Tween::pause() {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->paused = true;
}

void Tween::play() {
  if (auto* s = owner_ ? owner_->find(id_) : nullptr) s->paused = false;
}

void Tween::kill(bool complete) {
  // stop receives only the slot index, so the full id is looked up first to make sure that the
  // slot still belongs to this tween.
  if (owner_ && owner_->find(id_)) owner_->stop(id_.index, complete);
}

}  // namespace cf::tween
