/*
 * Replays a panel's delayed grow-in tween every time the panel is enabled.
 */
#include "ui/panel_intro.h"

#include "kit/services.h"
#include "platform/core/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace cf::game {

void PanelIntro::onEnable() {
  tween::Tweens& tw = tweens(*this);
  // A tween left from an earlier enable would otherwise fight the new one over the scale.
  tw.kill(transform());
  transform().setLocalScale(Vec3(0));
  tween::scale(tw, transform(), 1, growSeconds).setDelay(waitSeconds).setEase(tween::Ease::OutBack);
}

}  // namespace cf::game
