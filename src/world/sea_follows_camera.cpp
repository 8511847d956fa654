/*
 * Works out the sea's z afresh from where it was laid out, so steps never add up errors.
 */
#include "world/sea_follows_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace cf::game {

void SeaFollowsCamera::start() {
  if (GameObject* cam = scene().findWithTag("MainCamera")) camera_ = cam->transform();
  laidOutZ_ = transform().position().z;
}

void SeaFollowsCamera::lateUpdate() {
  const Transform* cam = camera_.get();
  if (!cam || step <= 0) return;
  const float wanted = std::max(0.0f, cam->position().z + ahead - laidOutZ_);
  const Vec3 p = transform().position();
  // Laid out at z 0 with the defaults, a camera at 100 wants 350: 43 whole steps, so z = 344.
  transform().setPosition({p.x, p.y, laidOutZ_ + std::floor(wanted / step) * step});
}

}  // namespace cf::game
