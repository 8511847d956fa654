// Scene geometry handed to the navmesh builder: walkable ground as triangles,
// and boxes that agents must walk around. World units (metres), y up.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace cf::nav {

// An oriented box agents cannot enter. A box that floats higher than an agent is
// tall leaves the ground under it walkable.
struct NavBox {
  Vec3 center{0};
  Vec3 halfExtents{0.5f};  // world units, each > 0
  Quat rotation{1, 0, 0, 0};
  bool operator==(const NavBox&) const = default;
};

struct NavGeometry {
  std::vector<Vec3> vertices;
  // Three vertex indices per triangle. A triangle is walkable when its normal
  // (b - a) x (c - a) points up within the build's maximum slope; use addQuad /
  // addGroundBox to get the winding right.
  std::vector<int> indices;
  std::vector<NavBox> obstacles;

  void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  // Quad a-b-c-d in order around its edge; either order is accepted and the
  // winding is chosen so that the face points up.
  void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
  // The top face of a box (e.g. a ground slab), as two upward triangles.
  void addGroundBox(const NavBox& box);
  void addObstacle(const NavBox& box) { obstacles.push_back(box); }

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  bool operator==(const NavGeometry&) const = default;
  bool empty() const { return indices.empty(); }
};

// The eight corners of a box in world space.
std::vector<Vec3> boxCorners(const NavBox& box);

// The box of the given centre and full size in an object's local space, placed in
// the world by its local-to-world matrix (rotation and scale; shear is ignored).
NavBox placeBox(const Mat4& localToWorld, const Vec3& localCenter, const Vec3& localSize);

}  // namespace cf::nav
