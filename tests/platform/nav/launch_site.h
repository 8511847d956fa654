// Test scenery: the launch-site ground (x in [-25, 25], z in [-55, 15], top at
// y = -37) and helpers to step a crowd.
#pragma once

#include "platform/nav/crowd.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh.h"

namespace cf::nav::test {

inline constexpr float kGroundY = -37.0f;
inline constexpr float kStep = 1.0f / 60.0f;

inline NavBox launchGround() { return NavBox{Vec3(0, kGroundY - 0.5f, -20), Vec3(25, 0.5f, 35)}; }

inline NavGeometry launchSite() {
  NavGeometry g;
  g.addGroundBox(launchGround());
  return g;
}

inline Vec3 onGround(float x, float z) { return Vec3(x, kGroundY, z); }

// How far inside the ground's rim the mesh ends: the agent radius rounded up to
// whole cells, plus the ledge cell Recast drops; expect it within kRimTolerance.
inline float rimInset(const NavMesh& mesh) { return mesh.settings().agentRadius + mesh.settings().cellSize; }
inline float rimTolerance(const NavMesh& mesh) { return 1.5f * mesh.settings().cellSize; }

inline float horizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace cf::nav::test
