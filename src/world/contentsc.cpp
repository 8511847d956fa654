/*
 * Sends enabling and disabling through one 0.1 s scale tween; without a target nothing happens.
 */
#include "world/contentsc.h"

#include "kit/services.h"
#include "platform/core/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace cf::game {

void contentsc::scaleTarget(float to) {
  if (target) tween::scale(tweens(*this), target->transform(), to, 0.1f);
}

}  // namespace cf::game
