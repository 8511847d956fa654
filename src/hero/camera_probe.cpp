#include "hero/camera_probe.h"

#include <algorithm>

#include "kit/layers.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"

namespace cf::game {

Vec3 CameraProbe::place(World& world, const Vec3& centre, const Vec3& wanted, float seconds) {
  const Vec3 way = wanted - centre;
  const float length = glm::length(way);
  if (length < 1e-3f) return wanted;
  const Vec3 dir = way / length;
  float allowed = length;
  GameObject* inTheWay = nullptr;
  // The ray starts a skin's width out: the surface the followed body lies or
  // slides on is under the centre, not between it and the camera, and a hit
  // on it would pull the camera into the body.
  const float skin = std::min(kSkin, length);
  const std::uint32_t solids = (1u << 0) | (1u << layer::kCameraSolid);
  if (auto hit = physics::PhysicsSystem::of(world).raycast(centre + dir * skin, dir, length - skin + kMargin, solids, false);
      hit && (hit->rigidbody == nullptr || hit->rigidbody->isKinematic())) {
    allowed = std::max(skin + hit->distance - kMargin, 0.0f);
    GameObject& solid = hit->collider->gameObject();
    // Too little room in front of it: it goes instead of the view. Once hidden
    // it stays hidden while it is in the way, so it does not flicker.
    if (&solid == hidden_.get() || (allowed < kLeastRoom * length && solid.getComponentInChildren<render::Renderer>()))
      inTheWay = &solid;
  }
  hide(inTheWay);
  if (inTheWay) allowed = length;
  // In at once, out at a walking pace.
  reach_ = allowed < reach_ ? allowed : std::min(allowed, reach_ + kReturnSpeed * std::max(seconds, 0.0f));
  return centre + dir * std::min(length, reach_);
}

void CameraProbe::hide(GameObject* solid) {
  if (solid == hidden_.get()) return;
  for (auto& r : hiddenRenderers_)
    if (r) r->setEnabled(true);
  hiddenRenderers_.clear();
  hidden_ = solid;
  if (!solid) return;
  for (render::Renderer* r : solid->getComponentsInChildren<render::Renderer>())
    if (r->enabled()) {
      r->setEnabled(false);
      hiddenRenderers_.emplace_back(r);
    }
}

}  // namespace cf::game
