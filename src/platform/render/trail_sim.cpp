#include "platform/render/trail_sim.h"

#include <algorithm>

namespace cf::render {
namespace {

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void TrailSim::update(float now, const Vec3& position) {
  // 1. Expire old points (the live head goes too, once it is the last one).
  const float life = std::max(settings_.time, 0.0f);
  while (!points_.empty() && now - points_.front().time > life) points_.pop_front();
  if (points_.empty()) headIsLive_ = false;
  if (!settings_.emitting) {
    headIsLive_ = false;
    return;
  }
  // 2. The head follows the object; once it is minVertexDistance from the last
  // fixed point it stays behind as a fixed point and a new head goes on.
  if (headIsLive_ && points_.size() < 2) {
    // Everything behind the head has expired: the head stays as the start.
    points_.push_back({position, now});
    return;
  }
  if (!headIsLive_) {
    // A fixed point where the trail begins and the live head on top of it.
    points_.push_back({position, now});
    points_.push_back({position, now});
    headIsLive_ = true;
    return;
  }
  points_.back() = {position, now};
  const Vec3 lastFixed = points_[points_.size() - 2].position;
  if (glm::distance(lastFixed, position) >= settings_.minVertexDistance) {
    points_.push_back({position, now});
  }
}

size_t TrailSim::buildRibbon(const Vec3& eye, float now, GeometryBuffer& out,
                             const Color& tint) const {
  // Skip points that coincide so the ribbon's sides stay defined.
  std::vector<Point> pts;
  pts.reserve(points_.size());
  for (const Point& p : points_) {
    if (pts.empty() || glm::distance(pts.back().position, p.position) > 1e-4f) pts.push_back(p);
  }
  if (pts.size() < 2) return 0;
  const float life = std::max(settings_.time, 1e-4f);
  const uint32_t base = out.nextIndex();
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec3 p = pts[i].position;
    const Vec3 ahead = pts[std::min(i + 1, pts.size() - 1)].position;
    const Vec3 behind = pts[i == 0 ? 0 : i - 1].position;
    const Vec3 along = ahead - behind;
    const Vec3 toEye = eye - p;
    Vec3 side = glm::cross(along, toEye);
    const float len = glm::length(side);
    side = len > 1e-6f ? side / len : Vec3(0, 1, 0);
    // 0 at the head, 1 at the tail, by age.
    const float t = std::clamp((now - pts[i].time) / life, 0.0f, 1.0f);
    const float halfWidth = 0.5f * (settings_.startWidth + (settings_.endWidth - settings_.startWidth) * t);
    Color c = mix(settings_.startColor, settings_.endColor, t);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    const Vec3 n = glm::length(toEye) > 1e-6f ? glm::normalize(toEye) : Vec3(0, 1, 0);
    out.vertices.push_back({p - side * halfWidth, n, c});
    out.vertices.push_back({p + side * halfWidth, n, c});
  }
  const size_t before = out.indices.size();
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    const uint32_t a = base + 2 * i;
    out.indices.insert(out.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
  }
  return out.indices.size() - before;
}

}  // namespace cf::render
