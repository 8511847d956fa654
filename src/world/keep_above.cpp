/*
 * Restores the laid-out local position each frame before applying the limit, so an earlier lift
 * does not persist once the camera climbs.
 */
#include "world/keep_above.h"

#include "platform/core/transform.h"

namespace cf::game {

void KeepAbove::start() { laidOut_ = transform().localPosition(); }

void KeepAbove::lateUpdate() {
  transform().setLocalPosition(laidOut_);
  const Vec3 p = transform().position();
  if (p.y < lowest) transform().setPosition({p.x, lowest, p.z});
}

}  // namespace cf::game
