/*
 * Shuttles the prop by chaining tweens: each completion starts the trip the other way, if the prop
 * still exists.
 */
#include "world/parent_sc.h"

#include "kit/services.h"
#include "platform/core/transform.h"
#include "platform/tween/transform_tweens.h"

namespace cf::game {

void ParentSc::travel() {
  Ref<ParentSc> self(this);
  tween::moveZ(tweens(*this), transform(), dir * -10 - 10, 4).setEase(tween::Ease::Linear).onComplete([self] {
    if (self) self->travel();
  });
  dir = -dir;
}

}  // namespace cf::game
