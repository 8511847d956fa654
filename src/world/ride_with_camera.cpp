/*
 * Looks the camera up once, then places the emitter anew each late update; without a camera it
 * stays where it is.
 */
#include "world/ride_with_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace cf::game {

void RideWithCamera::start() {
  if (GameObject* cam = scene().findWithTag("MainCamera")) camera_ = cam->transform();
}

void RideWithCamera::lateUpdate() {
  const Transform* cam = camera_.get();
  if (!cam) return;
  transform().setPosition(cam->position() + cam->forward() * ahead + Vec3(0, above, 0));
}

}  // namespace cf::game
