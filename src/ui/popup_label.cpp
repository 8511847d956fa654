/*
 * Queues a label's whole life at start: grow, delayed fade and timed removal.
 */
#include "ui/popup_label.h"

#include "kit/services.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/graphic.h"

namespace cf::game {

void PopUpLabel::start() {
  tween::Tweens& tw = tweens(*this);
  transform().setLocalScale(Vec3(0));
  tween::scale(tw, transform(), 1, growSeconds).setEase(tween::Ease::OutBack);
  for (ui::Graphic* g : gameObject().getComponentsInChildren<ui::Graphic>(true))
    tween::alpha(tw, *g, 0, fadeSeconds).setDelay(fadeAfter);
  // With the defaults the fade ends at 1.0 + 0.4 = 1.4 s, just before removal at 1.5 s.
  scene().destroy(gameObject(), lifeSeconds);
}

}  // namespace cf::game
