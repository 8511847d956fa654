// Private to platform/nav: the Detour objects behind a NavMesh, shared with the
// crowd. Only forward declarations here; the .cpp files include Detour itself.
#pragma once

#include <memory>

#include "platform/nav/nav_mesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace cf::nav {

// Polygon flag every walkable polygon carries; the default filter skips flag 0.
inline constexpr unsigned short kWalkFlag = 1;

struct NavMesh::Impl {
  NavBuildSettings settings;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  std::unique_ptr<dtQueryFilter> filter;
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};
  int polygons = 0;

  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
};

}  // namespace cf::nav
