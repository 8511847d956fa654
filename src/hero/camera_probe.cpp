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

// The box round the meshes drawn under `root`, in the space `toSpace` maps
// world points into; empty (min above max) when nothing is drawn.
render::Bounds rendererBox(GameObject& root, const Mat4& toSpace, bool includeInactive) {
  render::Bounds box{Vec3(1e9f), Vec3(-1e9f)};
  for (render::MeshRenderer* r : root.getComponentsInChildren<render::MeshRenderer>(includeInactive)) {
    if (!r->mesh()) continue;
    const render::Bounds& b = r->mesh()->bounds;
    const Mat4 m = toSpace * r->transform().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z);
      const Vec3 q = Vec3(m * Vec4(p, 1));
      box.min = glm::min(box.min, q);
      box.max = glm::max(box.max, q);
    }
  }
  return box;
}

// Whether the solid is a prop and not a stretch of ground: the world box of
// its renderers.
bool smallEnough(GameObject& solid, float largest) {
  const render::Bounds box = rendererBox(solid, Mat4(1.0f), false);
  if (box.min.x > box.max.x) return false;  // nothing drawn
  const Vec3 size = box.max - box.min;
  return std::max({size.x, size.y, size.z}) <= largest;
}

}  // namespace

void CameraProbe::addLookOnly(GameObject& prop) {
  render::Bounds box = rendererBox(prop, prop.transform().worldToLocal(), true);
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
  const Vec3 camera = centre + dir * std::min(length, reach_);
  fadeCrowding(world, camera, centre, seconds);
  return camera;
}

CameraProbe::Faded* CameraProbe::fadedEntry(GameObject& solid) {
  for (Faded& f : faded_)
    if (f.solid.get() == &solid) return &f;
  Faded f;
  f.solid = solid;
  for (render::Renderer* r : solid.getComponentsInChildren<render::Renderer>(true))
    f.looks.emplace_back(r, r->sharedMaterial()->color.a);
  faded_.push_back(std::move(f));
  return &faded_.back();
}

// Rays from the camera to points beside and above the body, ending there: a
// static solid they meet stands by the body or between, not behind it.
void CameraProbe::fadeCrowding(World& world, const Vec3& camera, const Vec3& centre, float seconds) {
  for (Faded& f : faded_) f.crowding = false;
  const Vec3 look = centre - camera;
  if (glm::length(look) > 1e-3f) {
    const Vec3 flat = glm::cross(Vec3(0, 1, 0), look);
    const Vec3 right = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(1, 0, 0);
    const Vec3 up(0, 1, 0);
    const Vec3 around[] = {-right, right, (up - right) * 0.8f, (up + right) * 0.8f, up};
    const std::uint32_t solids = (1u << 0) | (1u << layer::kCameraSolid);
    auto& physics = physics::PhysicsSystem::of(world);
    for (const Vec3& side : around) {
      const Vec3 to = centre + side * kAside - camera;
      const float reach = glm::length(to);
      auto hit = physics.raycast(camera, to / reach, reach, solids, false);
      if (!hit || hit->rigidbody) continue;  // bodies move and are never faded
      GameObject& solid = hit->collider->gameObject();
      if (&solid == hidden_.get() || !smallEnough(solid, kLargest)) continue;
      fadedEntry(solid)->crowding = true;
    }
  }
  // Ease each towards its goal; one back as drawn is forgotten.
  const float step = kFadeSpeed * std::max(seconds, 0.0f);
  for (Faded& f : faded_) {
    f.level = f.crowding ? std::min(1.0f, f.level + step) : std::max(0.0f, f.level - step);
    for (auto& [r, alpha] : f.looks)
      if (r) r->material().color.a = alpha + (std::min(alpha, kFadedAlpha) - alpha) * f.level;
  }
  std::erase_if(faded_, [](const Faded& f) { return (!f.crowding && f.level <= 0) || !f.solid; });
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
