/*
 * Keeps swinging by name: each Loop starts a tween, flips the sign of dist and books the next Loop
 * for when the tween is due to end.
 */
#include "world/mover_sc.h"

#include "kit/services.h"
#include "platform/core/transform.h"
#include "platform/tween/transform_tweens.h"

namespace cf::game {

const MethodTable<MoverSc>& MoverSc::methods() {
  static const MethodTable<MoverSc> t = MethodTable<MoverSc>().add("Loop", &MoverSc::Loop);
  return t;
}

void MoverSc::start() {
  invoke("Loop", 0);
  dist = 3;
}

void MoverSc::Loop() {
  const float seconds = factor * weight;
  tween::moveZ(tweens(*this), transform(), dist, seconds);
  dist = -dist;
  invoke("Loop", seconds);
}

}  // namespace cf::game
