/*
 * Projects the followed body to the screen and places this element there, skipping the frame if a
 * needed object is missing.
 */
#include "ui/tracksc.h"

#include "hero/follow_target.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace cf::game {

void Tracksc::start() { main = render::Camera::main(scene()); }

void Tracksc::lateUpdate() {
  auto* rig = scene().findSingleton<FollowTarget>();
  Transform* parent = transform().parent();
  if (!main || !rig || !rig->target || !parent) return;
  const Vec3 screen = main->worldToScreenPoint(rig->target->position());
  const Vec3 scale = parent->localScale();
  if (scale.x == 0 || scale.y == 0) return;
  // At a canvas scale of 1.5, screen pixel 540 becomes 360 canvas units.
  pos = Vec2(screen.x / scale.x, screen.y / scale.y);
  ui::rectOf(gameObject()).setAnchoredPosition(pos);
}

}  // namespace cf::game
