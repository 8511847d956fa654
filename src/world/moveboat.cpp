/*
 * Chains local moves without end: the completion of each trip starts the next, and the chain stops
 * if the prop is gone. The start position must be recorded before the first trip, since both ways
 * back use it.
 */
#include "world/moveboat.h"

#include "kit/services.h"
#include "platform/core/transform.h"
#include "platform/tween/transform_tweens.h"

namespace cf::game {

void moveboat::start() {
  initpos = transform().localPosition();
  moveOut();
}

void moveboat::moveOut() {
  Ref<moveboat> self(this);
  tween::localMove(tweens(*this), transform(), endpos, time).onComplete([self] {
    if (!self) return;
    if (self->mirror) {
      self->moveHome();
    } else {
      self->transform().setLocalPosition(self->initpos);
      self->moveOut();
    }
  });
}

void moveboat::moveHome() {
  Ref<moveboat> self(this);
  tween::localMove(tweens(*this), transform(), initpos, time).onComplete([self] {
    if (self) self->moveOut();
  });
}

}  // namespace cf::game
