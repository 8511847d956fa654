// Triangle meshes made in code. Positions in world units (object space),
// normals unit length. Meshes are immutable once built and shared by
// reference: renderers that point at the same Mesh are drawn in one batch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cf::render {

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
};

// Axis-aligned box in object space.
struct Bounds {
  Vec3 min{0};
  Vec3 max{0};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  float radius() const { return glm::length(extents()); }
};

// Triangles are listed counter-clockwise seen from outside (the normal of
// a, b, c is cross(b - a, c - a)).
struct Mesh {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  Bounds bounds;

  size_t triangleCount() const { return indices.size() / 3; }
};

using MeshRef = std::shared_ptr<const Mesh>;

// Recomputes mesh.bounds from its vertices (empty mesh: a zero box).
void computeBounds(Mesh& mesh);

// Appends one flat triangle (its own three vertices, face normal).
void addFlatTriangle(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c);

// Appends a flat quad a-b-c-d (counter-clockwise seen from outside).
void addFlatQuad(Mesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

// Appends `other` moved by `transform` (normals rotated accordingly).
void appendMesh(Mesh& mesh, const Mesh& other, const Mat4& transform);

}  // namespace cf::render
