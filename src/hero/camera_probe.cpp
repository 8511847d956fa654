#include "hero/camera_probe.h"

#include <algorithm>

#include "kit/layers.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace cf::game {

namespace {

// Whether the segment a-b passes through the box (slab test).
bool segmentMeetsBox(const Vec3& a, const Vec3& b, const render::Bounds& box) {
  float enter = 0, leave = 1;
  const Vec3 d = b - a;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-6f) {
      if (a[k] < box.min[k] || a[k] > box.max[k]) return false;
      continue;
    }
    float t0 = (box.min[k] - a[k]) / d[k], t1 = (box.max[k] - a[k]) / d[k];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

void CameraProbe::addLookOnly(GameObject& prop) {
  const Mat4 toProp = prop.transform().worldToLocal();
  render::Bounds box{Vec3(1e9f), Vec3(-1e9f)};
  for (render::MeshRenderer* r : prop.getComponentsInChildren<render::MeshRenderer>(true)) {
    if (!r->mesh()) continue;
    const render::Bounds& b = r->mesh()->bounds;
    const Mat4 m = toProp * r->transform().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z);
      const Vec3 q = Vec3(m * Vec4(p, 1));
      box.min = glm::min(box.min, q);
      box.max = glm::max(box.max, q);
    }
  }
  if (box.min.x > box.max.x) return;  // nothing drawn
  box.min -= Vec3(kMargin);
  box.max += Vec3(kMargin);
  lookOnly_.push_back({prop, box});
}

GameObject* CameraProbe::lookOnlyInTheWay(const Vec3& from, const Vec3& to) const {
  for (const LookOnly& l : lookOnly_) {
    GameObject* prop = l.prop.get();
    if (!prop || !prop->activeInHierarchy()) continue;
    const Transform& t = prop->transform();
    if (segmentMeetsBox(t.inverseTransformPoint(from), t.inverseTransformPoint(to), l.box)) return prop;
  }
  return nullptr;
}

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
  if (!inTheWay) inTheWay = lookOnlyInTheWay(centre + dir * skin, wanted);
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
