/*
 * Restarts the particle burst and snaps the pad to a squashed white look, then tweens it back to
 * its rest scale and colour.
 */
#include "world/pad_spring.h"

#include "kit/services.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"

namespace cf::game {

void PadSpring::play() {
  if (render::ParticleSystem* b = burst.get()) {
    b->stop(true, false);  // a bounce during the last one's burst starts it afresh
    b->play(true);
  }
  Transform* p = pad.get();
  if (!p) return;
  tween::Tweens& tw = tweens(*this);
  auto* r = p->gameObject().getComponent<render::MeshRenderer>();
  // The rest look is taken at the first play only; taken during a spring, it would store a
  // half-squashed pad.
  if (!taken_) {
    restScale_ = p->localScale();
    if (r) restColor_ = r->material().color;
    taken_ = true;
  }
  // A tween left from the last play would fight the new one over the scale.
  tw.kill(*p);
  p->setLocalScale({restScale_.x * 1.15f, restScale_.y * squash, restScale_.z * 1.15f});
  tween::scale(tw, *p, restScale_, springSeconds).setEase(tween::Ease::OutElastic);
  if (r) {
    tw.kill(*r);
    r->material().color = Color(1, 1, 1, restColor_.a);
    tween::color(tw, *r, restColor_, 0.3f);
  }
}

}  // namespace cf::game
