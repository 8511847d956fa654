// NavMesh queries on Detour.
#include "platform/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "platform/nav/nav_mesh_impl.h"

namespace cf::nav {
namespace {

constexpr int kMaxPathPolygons = 512;
constexpr int kMaxPathCorners = 256;

// Detour takes points as three packed floats, so Vec3 must store x, y and z contiguously.
const float* raw(const Vec3& v) { return &v.x; }
Vec3 vec(const float* p) { return Vec3(p[0], p[1], p[2]); }

}  // namespace

NavMesh::Impl::Impl() : mesh(dtAllocNavMesh()), query(dtAllocNavMeshQuery()), filter(new dtQueryFilter) {
  // Polygons without kWalkFlag are invisible to every query that uses this filter.
  filter->setIncludeFlags(kWalkFlag);
  filter->setExcludeFlags(0);
}

NavMesh::Impl::~Impl() {
  // The query holds a pointer to the mesh, so it is freed first.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }
int NavMesh::polygonCount() const { return impl_->polygons; }
Vec3 NavMesh::boundsMin() const { return impl_->boundsMin; }
Vec3 NavMesh::boundsMax() const { return impl_->boundsMax; }

std::optional<NavHit> NavMesh::findNearest(const Vec3& point, const Vec3& halfExtents) const {
  dtPolyRef ref = 0;
  Vec3 nearest(0);
  const dtStatus status = impl_->query->findNearestPoly(raw(point), raw(halfExtents), impl_->filter.get(),
                                                        &ref, &nearest.x);
  // Finding no polygon in the box is not a failure to Detour; it succeeds with a zero ref, so both
  // are checked.
  if (dtStatusFailed(status) || ref == 0) return std::nullopt;
  return NavHit{nearest, ref};
}

bool NavMesh::isOnMesh(const Vec3& point, float verticalTolerance, float horizontalTolerance) const {
  const auto hit = findNearest(point, Vec3(horizontalTolerance, verticalTolerance, horizontalTolerance));
  if (!hit) return false;
  const Vec3 d = hit->position - point;
  // The search box is square, so the hit is measured again against a circle: offsets of 0.04 on x
  // and z fit a 0.05 box, but their distance of about 0.057 is rejected.
  return std::abs(d.y) <= verticalTolerance && std::hypot(d.x, d.z) <= horizontalTolerance;
}

std::optional<NavRaycast> NavMesh::raycast(const Vec3& start, const Vec3& end) const {
  const auto from = findNearest(start);
  if (!from) return std::nullopt;
  float t = 0;
  Vec3 normal(0);
  dtPolyRef visited[kMaxPathPolygons];
  int visitedCount = 0;
  const dtStatus status = impl_->query->raycast(from->polygon, raw(from->position), raw(end), impl_->filter.get(),
                                                &t, &normal.x, visited, &visitedCount, kMaxPathPolygons);
  if (dtStatusFailed(status)) return std::nullopt;
  NavRaycast result;
  // Detour reports t = FLT_MAX when nothing is hit.
  result.blocked = t <= 1.0f;
  // Detour casts the ray on the xz plane only, so the end's height is ignored and the stop is
  // interpolated level with the start. From x = 0 to x = 10 with t = 0.4, it stops at x = 4.
  const Vec3 target(end.x, from->position.y, end.z);
  result.position = result.blocked ? from->position + (target - from->position) * t : target;
  // The real height comes from the last polygon crossed; if that lookup fails, the start's height
  // stays.
  if (visitedCount > 0) {
    float h = result.position.y;
    if (dtStatusSucceed(impl_->query->getPolyHeight(visited[visitedCount - 1], raw(result.position), &h)))
      result.position.y = h;
  }
  result.wallNormal = result.blocked ? normal : Vec3(0);
  return result;
}

NavPath NavMesh::findPath(const Vec3& start, const Vec3& end) const {
  NavPath path;
  const auto from = findNearest(start);
  const auto to = findNearest(end);
  // Either end with no mesh inside findNearest's default box yields an empty, incomplete path.
  if (!from || !to) return path;
  dtPolyRef polys[kMaxPathPolygons];
  int polyCount = 0;
  const dtStatus status = impl_->query->findPath(from->polygon, to->polygon, raw(from->position), raw(to->position),
                                                 impl_->filter.get(), polys, &polyCount, kMaxPathPolygons);
  if (dtStatusFailed(status) || polyCount == 0) return path;

  // A partial path ends at the point of its last polygon nearest to the goal.
  Vec3 goal = to->position;
  // Reaching the goal polygon is not enough alone: Detour also flags a partial result when the
  // search could not finish normally.
  path.complete = polys[polyCount - 1] == to->polygon && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (polys[polyCount - 1] != to->polygon)
    impl_->query->closestPointOnPoly(polys[polyCount - 1], raw(to->position), &goal.x, nullptr);

  float corners[kMaxPathCorners * 3];
  int cornerCount = 0;
  // The polygon corridor is pulled tight into turning points. The goal must lie on the corridor's
  // last polygon, which is why a partial path moved it above.
  impl_->query->findStraightPath(raw(from->position), raw(goal), polys, polyCount, corners, nullptr, nullptr,
                                 &cornerCount, kMaxPathCorners);
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(vec(&corners[i * 3]));
  return path;
}

float NavPath::length() const {
  float total = 0;
  // Sums the straight legs: (0,0,0), (3,0,4), (3,0,10) gives 5 + 6 = 11. Fewer than two corners
  // give 0.
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

}  // namespace cf::nav
