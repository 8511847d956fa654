/*
 * Builds triangle meshes piece by piece and measures them. The append functions add vertices at
 * the end and offset the new indices by the vertex count taken beforehand, so earlier pieces stay
 * valid. None of them updates the bounds: computeBounds must run after the last append.
 */
#include "platform/render/mesh.h"

#include <cassert>

namespace cf::render {

void computeBounds(Mesh& mesh) {
  if (mesh.vertices.empty()) {
    mesh.bounds = {};
    return;
  }
  // Starting from the first vertex, not from zero, keeps the origin out: x values 3 and 5 give 3
  // to 5, not 0 to 5.
  Bounds b{mesh.vertices[0].position, mesh.vertices[0].position};
  for (const Vertex& v : mesh.vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  mesh.bounds = b;
}

void addFlatTriangle(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c) {
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // A triangle without area has no direction to normalize, so it gets straight up.
  n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({a, n});
  mesh.vertices.push_back({b, n});
  mesh.vertices.push_back({c, n});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

void addFlatQuad(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  // Newell's normal copes with quads that are slightly non-planar.
  Vec3 n{0};
  const Vec3 p[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    const Vec3& u = p[i];
    const Vec3& v = p[(i + 1) % 4];
    n.x += (u.y - v.y) * (u.z + v.z);
    n.y += (u.z - v.z) * (u.x + v.x);
    n.z += (u.x - v.x) * (u.y + v.y);
  }
  const float len = glm::length(n);
  n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vec3& q : p) mesh.vertices.push_back({q, n});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void appendMesh(Mesh& mesh, const Mesh& other, const Mat4& transform) {
  // The inverse transpose keeps normals perpendicular under uneven scale: doubling x turns (1, 1,
  // 0) into (0.5, 1, 0) before normalizing. The transform must be invertible.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vertex& v : other.vertices) {
    const Vec3 p = Vec3(transform * Vec4(v.position, 1));
    mesh.vertices.push_back({p, glm::normalize(normalMatrix * v.normal)});
  }
  for (uint32_t i : other.indices) {
    assert(i < other.vertices.size());
    mesh.indices.push_back(base + i);
  }
}

}  // namespace cf::render
