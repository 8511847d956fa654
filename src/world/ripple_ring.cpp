#include "world/ripple_ring.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace cf::game {

void RippleRing::start() {
  age_ = 0;
  transform().setLocalScale(Vec3(0));
}

void RippleRing::update() {
  age_ += world().time().deltaTime;
  float t = age_ - delay;
  if (period > 0 && t > 0) t = std::fmod(t, period);
  const float u = std::clamp(t / std::max(seconds, 1e-3f), 0.0f, 1.0f);
  bool showing = t >= 0 && t <= seconds;
  if (showing && whileParentDrawn) {
    const Transform* parent = transform().parent();
    const auto* drawn = parent ? parent->gameObject().getComponent<render::MeshRenderer>() : nullptr;
    if (!drawn || !drawn->enabled()) showing = false;
  }
  // Hidden and already flat to nothing: nothing to place until it shows again.
  if (!showing && transform().localScale().x == 0) return;
  // Flat on the surface where the parent is; fast at first, slowing as it spreads.
  const Vec3 at = transform().position();
  transform().setPosition({at.x, surfaceY, at.z});
  transform().setRotation(Quat(1, 0, 0, 0));
  const float ease = 1.0f - (1.0f - u) * (1.0f - u);
  const float r = showing ? startRadius + (endRadius - startRadius) * ease : 0.0f;
  transform().setLocalScale(Vec3(1));
  const Vec3 lossy = transform().lossyScale();
  transform().setLocalScale({r / std::max(lossy.x, 1e-4f), 0.3f / std::max(lossy.y, 1e-4f), r / std::max(lossy.z, 1e-4f)});
  if (auto* ring = gameObject().getComponent<render::MeshRenderer>()) {
    Color c = ring->material().color;
    c.a = alpha * (1.0f - u);
    ring->material().color = c;
  }
}

}  // namespace cf::game
