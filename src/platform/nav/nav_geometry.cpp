/*
 * Turns ground shapes and object boxes into navmesh input. Ground boxes pass through addQuad,
 * which settles the winding, to addTriangle, which appends three new vertices per triangle and
 * shares none.
 */
#include "platform/nav/nav_geometry.h"

#include <cmath>

namespace cf::nav {

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  // Only the first triangle is tested, so the quad must be flat and convex. A vertical face gives
  // zero and keeps the given order.
  const bool facesUp = glm::cross(b - a, c - a).y >= 0.0f;
  if (facesUp) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
  } else {
    addTriangle(a, c, b);
    addTriangle(a, d, c);
  }
}

std::vector<Vec3> boxCorners(const NavBox& box) {
  std::vector<Vec3> corners;
  corners.reserve(8);
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 gives (+1, -1, +1).
    const Vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    corners.push_back(box.center + box.rotation * (sign * box.halfExtents));
  }
  return corners;
}

NavBox placeBox(const Mat4& localToWorld, const Vec3& localCenter, const Vec3& localSize) {
  NavBox box;
  box.center = Vec3(localToWorld * Vec4(localCenter, 1.0f));
  glm::mat3 axes(localToWorld);
  for (int i = 0; i < 3; ++i) {
    const float scale = glm::length(axes[i]);
    box.halfExtents[i] = 0.5f * std::abs(localSize[i]) * scale;
    // A column's length is the scale on that axis: size 2 at scale 3 gives half extent 3. A zero
    // scale takes a unit axis instead of dividing by zero.
    axes[i] = scale > 0 ? axes[i] / scale : Vec3(i == 0, i == 1, i == 2);
  }
  box.rotation = glm::normalize(glm::quat_cast(axes));
  return box;
}

void NavGeometry::addGroundBox(const NavBox& box) {
  // The face whose outward normal points most nearly up is the one to walk on.
  const Vec3 axes[3] = {box.rotation * kRight, box.rotation * kUp, box.rotation * kForward};
  int upAxis = 0;
  for (int i = 1; i < 3; ++i) {
    if (std::abs(axes[i].y) > std::abs(axes[upAxis].y)) upAxis = i;
  }
  // When the chosen axis points down, its negative side is the top.
  const float side = axes[upAxis].y >= 0.0f ? 1.0f : -1.0f;
  const int u = (upAxis + 1) % 3;
  const int v = (upAxis + 2) % 3;
  const Vec3 top = box.center + axes[upAxis] * (side * box.halfExtents[upAxis]);
  const Vec3 du = axes[u] * box.halfExtents[u];
  const Vec3 dv = axes[v] * box.halfExtents[v];
  addQuad(top - du - dv, top + du - dv, top + du + dv, top - du + dv);
}

}  // namespace cf::nav
