// NavMesh::build: the Recast voxel pipeline, then one Detour tile.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_impl.h"

namespace cf::nav {
namespace {

// Larger grids than this need a coarser cell size; the cap keeps a scene-data
// slip (a kilometre-wide ground) from eating memory.
constexpr int kMaxGridCells = 4096;
constexpr int kVertsPerPolygon = 6;
constexpr int kMergeRegionCells = 400;
constexpr int kQueryNodes = 2048;

// Collects Recast's error messages so a failed build can say why.
class BuildLog : public rcContext {
 public:
  BuildLog() : rcContext(true) { enableTimer(false); }
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<size_t>(len));
  }
};

struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

bool fail(std::string* error, const std::string& message) {
  if (error) *error = "navmesh build: " + message;
  return false;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool validate(const NavGeometry& g, const NavBuildSettings& s, std::string* error) {
  if (!(s.agentRadius > 0 && s.agentHeight > 0 && s.maxClimb >= 0 && s.cellSize > 0 &&
        s.cellHeight > 0 && s.maxEdgeLength >= 0 && s.maxSimplificationError >= 0 &&
        s.minRegionArea >= 0 && s.detailSampleDistance >= 0 && s.detailSampleMaxError >= 0))
    return fail(error, "settings out of range (sizes must be positive)");
  if (!(s.maxSlopeDegrees >= 0 && s.maxSlopeDegrees < 90))
    return fail(error, "maxSlopeDegrees must be in [0, 90)");
  if (g.empty()) return fail(error, "no walkable triangles");
  if (g.indices.size() % 3 != 0) return fail(error, "index count is not a multiple of 3");
  const int vertexCount = static_cast<int>(g.vertices.size());
  for (int index : g.indices)
    if (index < 0 || index >= vertexCount) return fail(error, "triangle index out of range");
  for (const Vec3& v : g.vertices)
    if (!finite(v)) return fail(error, "vertex is not finite");
  for (const NavBox& box : g.obstacles)
    if (!finite(box.center) || !finite(box.halfExtents) || box.halfExtents.x <= 0 ||
        box.halfExtents.y <= 0 || box.halfExtents.z <= 0)
      return fail(error, "obstacle box has a non-finite or non-positive size");
  return true;
}

// Recast config in voxel units from the settings in world units.
rcConfig makeConfig(const NavGeometry& g, const NavBuildSettings& s) {
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlopeDegrees;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = kMergeRegionCells;
  cfg.maxVertsPerPoly = kVertsPerPolygon;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f * s.cellSize ? 0 : s.detailSampleDistance;
  cfg.detailSampleMaxError = s.detailSampleMaxError;

  // Ground bounds, with headroom so obstacle spans above the ground are kept.
  Vec3 lo(std::numeric_limits<float>::max());
  Vec3 hi(std::numeric_limits<float>::lowest());
  for (int index : g.indices) {
    lo = glm::min(lo, g.vertices[index]);
    hi = glm::max(hi, g.vertices[index]);
  }
  // The floor sits just under a whole number of cells below the lowest ground, so
  // that voxel tops land on that ground (+1% of a cell) instead of up to a cell above.
  lo.y -= (std::ceil(s.agentHeight / s.cellHeight) + 0.99f) * s.cellHeight;
  hi.y += s.agentHeight + s.maxClimb + 1.0f;
  for (int i = 0; i < 3; ++i) {
    cfg.bmin[i] = lo[i];
    cfg.bmax[i] = hi[i];
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

bool rasterizeGround(BuildLog& log, const NavGeometry& g, const rcConfig& cfg, rcHeightfield& hf) {
  const float* verts = &g.vertices[0].x;
  const int nv = static_cast<int>(g.vertices.size());
  const int nt = g.triangleCount();
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&log, cfg.walkableSlopeAngle, verts, nv, g.indices.data(), nt, areas.data());
  return rcRasterizeTriangles(&log, verts, nv, g.indices.data(), areas.data(), nt, hf, cfg.walkableClimb);
}

// Convex hull of points on the xz plane (monotone chain), as x, y, z triples.
std::vector<float> footprint(std::vector<Vec3> points) {
  std::sort(points.begin(), points.end(),
            [](const Vec3& a, const Vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  auto cross = [](const Vec3& o, const Vec3& a, const Vec3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<Vec3> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  std::vector<float> flat;
  for (const Vec3& p : hull) flat.insert(flat.end(), {p.x, p.y, p.z});
  return flat;
}

// Boxes are cut out of the open space as volumes: a floor under a box, or less
// than an agent's height below it, is not walkable. Done before erosion, so agents
// keep a radius away from the box as from any wall.
void markObstacles(BuildLog& log, const NavGeometry& g, const NavBuildSettings& s, rcCompactHeightfield& chf) {
  for (const NavBox& box : g.obstacles) {
    const std::vector<Vec3> corners = boxCorners(box);
    float low = corners[0].y, high = corners[0].y;
    for (const Vec3& c : corners) {
      low = std::min(low, c.y);
      high = std::max(high, c.y);
    }
    const std::vector<float> outline = footprint(corners);
    if (outline.size() < 9) continue;
    rcMarkConvexPolyArea(&log, outline.data(), static_cast<int>(outline.size() / 3), low - s.agentHeight, high,
                         RC_NULL_AREA, chf);
  }
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        std::string* error) {
  if (!validate(geometry, settings, error)) return nullptr;
  rcConfig cfg = makeConfig(geometry, settings);
  if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
    fail(error, "ground too large for the cell size (" + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " cells); raise cellSize");
    return nullptr;
  }
  BuildLog log;
  auto buildFailed = [&](const char* step) {
    fail(error, std::string(step) + (log.errors.empty() ? "" : ": " + log.errors));
    return nullptr;
  };

  // 1. Voxelise the ground.
  std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&log, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return buildFailed("heightfield");
  if (!rasterizeGround(log, geometry, cfg, *hf)) return buildFailed("rasterize");

  // 2. Drop spans an agent cannot stand on: too low, ledges, no headroom.
  rcFilterLowHangingWalkableObstacles(&log, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&log, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&log, cfg.walkableHeight, *hf);

  // 3. Open space, less the obstacles, shrunk by the agent radius, cut into regions.
  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&log, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return buildFailed("compact heightfield");
  hf.reset();
  markObstacles(log, geometry, settings, *chf);
  if (!rcErodeWalkableArea(&log, cfg.walkableRadius, *chf)) return buildFailed("erode");
  // Monotone partitioning: a fraction of the watershed's cost, and on open
  // ground with a few boxes its longer polygons path as well.
  if (!rcBuildRegionsMonotone(&log, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return buildFailed("regions");

  // 4. Region outlines to convex polygons, plus the height detail.
  std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&log, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return buildFailed("contours");
  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&log, *contours, cfg.maxVertsPerPoly, *pmesh)) return buildFailed("polygons");
  if (pmesh->npolys == 0) {
    fail(error, "nothing walkable is left (ground too small, too steep or covered by obstacles)");
    return nullptr;
  }
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&log, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return buildFailed("detail mesh");
  // Recast lifts the detail surface one cell above the voxel tops it samples; put
  // it back on them so agents stand at the ground's own height.
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // 5. One Detour tile holding every polygon.
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.maxClimb;
  std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
  std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    fail(error, "Detour tile data (too many vertices for one tile?)");
    return nullptr;
  }

  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  if (dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    fail(error, "Detour mesh init");
    return nullptr;
  }
  if (dtStatusFailed(impl->query->init(impl->mesh, kQueryNodes))) {
    fail(error, "Detour query init");
    return nullptr;
  }
  impl->polygons = pmesh->npolys;
  impl->boundsMin = Vec3(std::numeric_limits<float>::max());
  impl->boundsMax = Vec3(std::numeric_limits<float>::lowest());
  for (int i = 0; i < dmesh->nverts; ++i) {
    const Vec3 v(dmesh->verts[i * 3], dmesh->verts[i * 3 + 1], dmesh->verts[i * 3 + 2]);
    impl->boundsMin = glm::min(impl->boundsMin, v);
    impl->boundsMax = glm::max(impl->boundsMax, v);
  }
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

}  // namespace cf::nav
