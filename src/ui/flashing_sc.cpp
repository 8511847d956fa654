/*
 * Runs an endless two-step loop: each step starts one tween, whose completion calls the other
 * step, and start enters at stepA. Both steps look for the text afresh, so colour or scale is
 * chosen anew on each half beat.
 */
#include "ui/flashing_sc.h"

#include "kit/services.h"
#include "platform/core/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/text.h"

namespace cf::game {

namespace {
constexpr Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr float kHalfBeat = 0.5f;  // seconds
}  // namespace

void FlashingSc::start() { stepA(); }

void FlashingSc::stepA() {
  // Once the component is gone this reference tests false, so the callback starts no further step.
  Ref<FlashingSc> self(this);
  auto next = [self] {
    if (self) self->stepB();
  };
  if (auto* text = gameObject().getComponent<ui::Text>())
    tween::color(tweens(*this), *text, kYellow, kHalfBeat).onComplete(next);
  else
    tween::scale(tweens(*this), transform(), 0.35f, kHalfBeat).onComplete(next);
}

void FlashingSc::stepB() {
  Ref<FlashingSc> self(this);
  auto next = [self] {
    if (self) self->stepA();
  };
  if (auto* text = gameObject().getComponent<ui::Text>())
    tween::color(tweens(*this), *text, kRed, kHalfBeat).onComplete(next);
  else
    tween::scale(tweens(*this), transform(), 0.25f, kHalfBeat).onComplete(next);
}

}  // namespace cf::game
