// A navigation mesh built once from scene geometry (Recast), with the queries
// agents and game code need (Detour). World units (metres), y up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/nav/nav_geometry.h"

namespace cf::nav {

// How the ground is voxelised and which agents it is built for. The mesh is
// eroded by agentRadius, so agent centres stay that far from walls and obstacles.
struct NavBuildSettings {
  float agentRadius = 0.35f;      // world units, > 0
  float agentHeight = 1.6f;       // world units, > 0; lower clearance is not walkable
  float maxClimb = 0.4f;          // world units, >= 0; highest step an agent walks up
  float maxSlopeDegrees = 45.0f;  // [0, 90)
  float cellSize = 0.35f;         // world units, > 0; agentRadius, so erosion takes exactly the radius
  float cellHeight = 0.1f;        // world units, > 0
  float maxEdgeLength = 12.0f;    // world units; longer polygon edges are split
  float maxSimplificationError = 1.3f;  // cells
  float minRegionArea = 8.0f;     // square world units; smaller islands are dropped
  float detailSampleDistance = 2.0f;    // world units; 0 uses the polygons' own heights
  float detailSampleMaxError = 0.1f;    // world units
};

// Result of a navmesh query that finds a point on the mesh.
struct NavHit {
  Vec3 position{0};  // on the mesh surface
  unsigned long long polygon = 0;  // opaque id of the polygon holding it
};

struct NavRaycast {
  bool blocked = false;   // the mesh edge was met before the end point
  Vec3 position{0};       // where the ray stopped (the end point when not blocked)
  Vec3 wallNormal{0};     // horizontal normal of the edge hit; zero when not blocked
};

struct NavPath {
  std::vector<Vec3> corners;  // start, turning points, end; empty when no path
  bool complete = false;      // false: the end is the nearest reachable point
  float length() const;
};

class NavMesh {
 public:
  struct Impl;

  // Builds the mesh; returns null and fills *error when the geometry is empty,
  // the settings are out of range or nothing walkable is left.
  static std::unique_ptr<NavMesh> build(const NavGeometry& geometry,
                                        const NavBuildSettings& settings = {},
                                        std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavBuildSettings& settings() const;
  int polygonCount() const;
  // World bounds of the walkable surface.
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;

  // Nearest point on the mesh inside the box point +- halfExtents.
  std::optional<NavHit> findNearest(const Vec3& point, const Vec3& halfExtents = {1, 2, 1}) const;
  // Is there mesh within horizontalTolerance sideways and verticalTolerance up or down?
  bool isOnMesh(const Vec3& point, float verticalTolerance = 0.5f,
                float horizontalTolerance = 0.05f) const;
  // Walks a straight line on the mesh from start (snapped to the mesh) to end.
  std::optional<NavRaycast> raycast(const Vec3& start, const Vec3& end) const;
  // Shortest path from start to end, both snapped to the mesh.
  NavPath findPath(const Vec3& start, const Vec3& end) const;

  Impl& impl() const { return *impl_; }

 private:
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace cf::nav
