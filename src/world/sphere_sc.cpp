/*
 * The renderer's enabled flag doubles as the state: start clears it, and update begins a tween
 * only when the flag and the height disagree, so once per crossing.
 */
#include "world/sphere_sc.h"

#include <cassert>

#include "kit/services.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"

namespace cf::game {

namespace {

render::MeshRenderer& rendererOf(GameObject& o) {
  auto* r = o.getComponent<render::MeshRenderer>();
  assert(r && "the low sphere needs a renderer on its object");
  return *r;
}

}  // namespace

void SphereSc::start() {
  transform().setLocalScale(Vec3(0));
  rendererOf(gameObject()).setEnabled(false);
}

void SphereSc::update() {
  render::MeshRenderer& r = rendererOf(gameObject());
  tween::Tweens& tw = tweens(*this);
  const bool low = transform().position().y < kLowY;
  if (low && !r.enabled()) {
    // Ends a shrink that may still be running; otherwise two tweens would write the same scale.
    tw.kill(transform());
    tween::scale(tw, transform(), kGrownScale, 2.5f);
    r.setEnabled(true);
  } else if (!low && r.enabled()) {
    tw.kill(transform());
    tween::scale(tw, transform(), 0.0f, 2);
    r.setEnabled(false);
  }
}

}  // namespace cf::game
