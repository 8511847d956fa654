#include "platform/render/tube_mesh.h"

#include <cmath>
#include <vector>

namespace cf::render {
namespace {

Vec3 anyPerpendicular(const Vec3& v) {
  const Vec3 axis = std::abs(v.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  return glm::normalize(glm::cross(v, axis));
}

}  // namespace

size_t appendTube(std::span<const Vec3> input, float radius, const Color& color, int sides,
                  GeometryBuffer& out) {
  std::vector<Vec3> pts;
  for (const Vec3& p : input) {
    if (pts.empty() || glm::distance(pts.back(), p) > 1e-5f) pts.push_back(p);
  }
  if (pts.size() < 2 || radius <= 0 || sides < 3) return 0;

  // Rings with frames carried along the curve (parallel transport), so the
  // tube does not twist where the rope bends.
  const uint32_t base = out.nextIndex();
  Vec3 tangent = glm::normalize(pts[1] - pts[0]);
  Vec3 normal = anyPerpendicular(tangent);
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec3 ahead = pts[std::min(i + 1, pts.size() - 1)];
    const Vec3 behind = pts[i == 0 ? 0 : i - 1];
    const Vec3 next = glm::normalize(ahead - behind);
    // Turn the frame by the rotation that takes the old tangent to the new.
    const Vec3 axis = glm::cross(tangent, next);
    const float s = glm::length(axis);
    if (s > 1e-6f) {
      const float angle = std::atan2(s, glm::dot(tangent, next));
      normal = glm::angleAxis(angle, axis / s) * normal;
    }
    tangent = next;
    normal = glm::normalize(normal - tangent * glm::dot(normal, tangent));
    const Vec3 binormal = glm::cross(tangent, normal);
    for (int j = 0; j < sides; ++j) {
      const float a = 6.28318530718f * static_cast<float>(j) / static_cast<float>(sides);
      const Vec3 n = normal * std::cos(a) + binormal * std::sin(a);
      out.vertices.push_back({pts[i] + n * radius, n, color});
    }
  }
  const size_t before = out.indices.size();
  const auto s = static_cast<uint32_t>(sides);
  for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
    for (uint32_t j = 0; j < s; ++j) {
      const uint32_t a = base + i * s + j, b = base + i * s + (j + 1) % s;
      const uint32_t c = a + s, d = b + s;
      // Outward: ring i, then i + 1 further along the tangent.
      out.indices.insert(out.indices.end(), {a, d, c, a, b, d});
    }
  }
  return out.indices.size() - before;
}

}  // namespace cf::render
