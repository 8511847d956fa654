#include "hero/camera_probe.h"

#include <algorithm>

#include "kit/layers.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace cf::game {

Vec3 CameraProbe::place(World& world, const Vec3& centre, const Vec3& wanted, float seconds) {
  const Vec3 way = wanted - centre;
  const float length = glm::length(way);
  if (length < 1e-3f) return wanted;
  const Vec3 dir = way / length;
  float allowed = length;
  const std::uint32_t solids = (1u << 0) | (1u << layer::kCameraSolid);
  if (auto hit = physics::PhysicsSystem::of(world).raycast(centre, dir, length + kMargin, solids, false);
      hit && (hit->rigidbody == nullptr || hit->rigidbody->isKinematic()))
    allowed = std::max(hit->distance - kMargin, 0.0f);
  // In at once, out at a walking pace.
  reach_ = allowed < reach_ ? allowed : std::min(allowed, reach_ + kReturnSpeed * std::max(seconds, 0.0f));
  return centre + dir * std::min(length, reach_);
}

}  // namespace cf::game
