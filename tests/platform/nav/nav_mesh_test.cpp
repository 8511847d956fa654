/*
 * Builds meshes straight from triangles and boxes, without a world or scene, and checks their
 * extent, their queries and the reasons given for refused input. Most tests start from the
 * launch-site ground, add an obstacle or a second piece of ground, build, and then ask for nearest
 * points, rays or paths. Edges of the mesh are compared through rimInset() and rimTolerance(),
 * since they fall on whole cells and not exactly one radius inside the ground. The last two tests
 * cover the geometry helpers that feed the build.
 */
#include "platform/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/nav/launch_site.h"

namespace cf::nav::test {
namespace {

// A failed EXPECT lets the test run on, and a fatal ASSERT cannot be used in a function that
// returns a value. Callers therefore assert the mesh themselves before they use it.
std::unique_ptr<NavMesh> buildOrFail(const NavGeometry& g, const NavBuildSettings& s = {}) {
  std::string error;
  auto mesh = NavMesh::build(g, s, &error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

TEST(NavMesh, LaunchSiteIsWalkableAtGroundHeightAndShrunkByTheAgentRadius) {
  auto mesh = buildOrFail(launchSite());
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->polygonCount(), 0);
  const float inset = rimInset(*mesh);
  const float tolerance = rimTolerance(*mesh);
  const float r = mesh->settings().agentRadius;
  // These two are hard limits: the mesh may not come nearer to the rim than the agent radius,
  // whatever the cell rounding does. The checks below allow a tolerance either way.
  EXPECT_GE(mesh->boundsMin().x, -25 + r);
  EXPECT_LE(mesh->boundsMax().z, 15 - r);
  EXPECT_NEAR(mesh->boundsMin().x, -25 + inset, tolerance);
  EXPECT_NEAR(mesh->boundsMax().x, 25 - inset, tolerance);
  EXPECT_NEAR(mesh->boundsMin().z, -55 + inset, tolerance);
  EXPECT_NEAR(mesh->boundsMax().z, 15 - inset, tolerance);
  EXPECT_NEAR(mesh->boundsMin().y, kGroundY, 0.02f);
  EXPECT_NEAR(mesh->boundsMax().y, kGroundY, 0.02f);
}

TEST(NavMesh, FindNearestSnapsToTheSurfaceAndFailsFarFromIt) {
  auto mesh = buildOrFail(launchSite());
  ASSERT_TRUE(mesh);
  const auto hit = mesh->findNearest(Vec3(3, kGroundY + 1.2f, -7));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->position.x, 3, 1e-3f);
  EXPECT_NEAR(hit->position.z, -7, 1e-3f);
  EXPECT_NEAR(hit->position.y, kGroundY, 0.02f);
  EXPECT_NE(hit->polygon, 0u);
  // Off the edge, a point snaps onto the rim only if the search box reaches it.
  EXPECT_FALSE(mesh->findNearest(Vec3(40, kGroundY, 0)));
  // The box reaches 2 m each way, from x = 26 back to 24, which is just past the mesh's edge.
  const auto rim = mesh->findNearest(Vec3(26, kGroundY, 0), Vec3(2, 2, 2));
  ASSERT_TRUE(rim);
  EXPECT_NEAR(rim->position.x, 25 - rimInset(*mesh), rimTolerance(*mesh));

  EXPECT_TRUE(mesh->isOnMesh(onGround(0, 0)));
  // Height counts too: the same x and z 3 m up is not on the mesh.
  EXPECT_FALSE(mesh->isOnMesh(onGround(0, 0) + Vec3(0, 3, 0)));
  EXPECT_FALSE(mesh->isOnMesh(onGround(24.9f, 0)));  // inside the eroded rim
}

TEST(NavMesh, ObstacleBlocksStraightLinesAndPathsGoAroundIt) {
  NavGeometry g = launchSite();
  // The half extents put the wall at x in [-4, 4] and z in [-21, -19], standing on the ground.
  g.addObstacle(NavBox{onGround(0, -20) + Vec3(0, 1, 0), Vec3(4, 1, 1)});  // a 8 m wall, 2 m high
  auto mesh = buildOrFail(g);
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(mesh->isOnMesh(onGround(0, -20)));
  EXPECT_FALSE(mesh->isOnMesh(onGround(0, -20.9f + 0.2f)));  // within one radius of the wall

  const auto ray = mesh->raycast(onGround(0, -25), onGround(0, -15));
  ASSERT_TRUE(ray);
  EXPECT_TRUE(ray->blocked);
  // The ray runs towards +z and meets the wall's near face at z = -21, but the mesh ends one
  // radius before it. The normal points back at the caller, along -z.
  EXPECT_NEAR(ray->position.z, -21 - mesh->settings().agentRadius, 0.2f);
  EXPECT_NEAR(ray->wallNormal.z, -1, 1e-3f);
  const auto clear = mesh->raycast(onGround(10, -25), onGround(10, -15));
  ASSERT_TRUE(clear);
  EXPECT_FALSE(clear->blocked);
  EXPECT_NEAR(clear->position.z, -15, 1e-3f);

  const NavPath path = mesh->findPath(onGround(0, -25), onGround(0, -15));
  // Start, end and at least one turn between them.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_TRUE(path.complete);
  EXPECT_GT(path.length(), 10.0f + 1.0f);  // the detour round the wall's end
  // Round the bare wall's corners the way is 5.66 + 2 + 5.66, about 13.3 m. Keeping clear of the
  // wall adds a little; 16 m would mean a needless detour.
  EXPECT_LT(path.length(), 16.0f);
  EXPECT_NEAR(path.corners.back().z, -15, 1e-3f);
}

TEST(NavMesh, OnlyObstaclesLowerThanAnAgentBlockTheGroundUnderThem) {
  struct Case {
    float bottomAboveGround;
    bool groundWalkable;
  };
  // The box is 1 m high and its bottom is what varies. What decides is the gap beneath it: an
  // agent does not fit under 1 m but does under 2.5 m.
  for (const Case c : {Case{0.0f, false}, Case{1.0f, false}, Case{2.5f, true}}) {
    NavGeometry g = launchSite();
    g.addObstacle(NavBox{onGround(0, 0) + Vec3(0, c.bottomAboveGround + 0.5f, 0), Vec3(2, 0.5f, 2)});
    auto mesh = buildOrFail(g);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->isOnMesh(onGround(0, 0)), c.groundWalkable) << "box bottom at +" << c.bottomAboveGround;
  }
}

TEST(NavMesh, PathToAnIslandIsPartialAndEndsAtTheNearestReachablePoint) {
  NavGeometry g = launchSite();
  // Its top is level with the main ground, so only the 20 m gap from z = 15 to 35 keeps the two
  // apart.
  g.addGroundBox(NavBox{onGround(0, 40) + Vec3(0, -0.5f, 0), Vec3(5, 0.5f, 5)});  // z in [35, 45]
  auto mesh = buildOrFail(g);
  ASSERT_TRUE(mesh);
  const NavPath path = mesh->findPath(onGround(0, 0), onGround(0, 40));
  // A goal out of reach still yields corners, so callers have to look at complete to know whether
  // the path arrives.
  ASSERT_FALSE(path.corners.empty());
  EXPECT_FALSE(path.complete);
  EXPECT_NEAR(path.corners.back().z, 15 - rimInset(*mesh), rimTolerance(*mesh));
}

TEST(NavMesh, RejectsBadInputWithAReason) {
  struct Case {
    const char* what;
    NavGeometry geometry;
    NavBuildSettings settings;
    const char* reason;
  };
  NavGeometry badIndex = launchSite();
  // The ground is a single box with far fewer than 99 vertices, so this index points past the end.
  badIndex.indices.back() = 99;
  NavGeometry steep;
  steep.addTriangle(Vec3(0, 0, 0), Vec3(0, 10, 5), Vec3(5, 0, 0));  // faces up at 63 degrees
  NavGeometry huge;
  huge.addGroundBox(NavBox{Vec3(0), Vec3(5000, 1, 5000)});
  NavBuildSettings negativeRadius;
  negativeRadius.agentRadius = -1;
  NavBuildSettings vertical;
  vertical.maxSlopeDegrees = 90;
  NavGeometry covered = launchSite();
  // Covers x in [-30, 30] and z in [-60, 20], more than the whole ground, and rises 3 m above it.
  // The input has walkable triangles, but none of their area is left.
  covered.addObstacle(NavBox{onGround(0, -20), Vec3(30, 3, 40)});

  const Case cases[] = {
      {"empty", NavGeometry{}, {}, "no walkable triangles"},
      {"bad index", badIndex, {}, "index out of range"},
      {"negative radius", launchSite(), negativeRadius, "settings out of range"},
      {"vertical slope", launchSite(), vertical, "maxSlopeDegrees"},
      {"too steep", steep, {}, "nothing walkable"},
      {"covered", covered, {}, "nothing walkable"},
      {"too large", huge, {}, "too large"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so that a reason left by an earlier one cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(NavMesh::build(c.geometry, c.settings, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(NavGeometry, BoxTopsFaceUpWhicheverWayTheBoxIsTurned) {
  // The half turn about x and the quarter turn about z bring another face of the box to the top,
  // so the walkable face has to be chosen by world direction and not as the box's own +y.
  for (const Quat& turn : {Quat(1, 0, 0, 0), quatFromEuler(Vec3(180, 0, 0)), quatFromEuler(Vec3(0, 0, 90)),
                           quatFromEuler(Vec3(0, 37, 0))}) {
    NavGeometry g;
    g.addGroundBox(NavBox{Vec3(0, -1, 0), Vec3(1, 1, 1), turn});
    ASSERT_EQ(g.triangleCount(), 2);
    for (int t = 0; t < 2; ++t) {
      const Vec3& a = g.vertices[g.indices[t * 3]];
      const Vec3& b = g.vertices[g.indices[t * 3 + 1]];
      const Vec3& c = g.vertices[g.indices[t * 3 + 2]];
      // A positive y means the corners run anticlockwise seen from above, so the triangle faces
      // up.
      EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
      EXPECT_NEAR(a.y, 0.0f, 1e-5f);
    }
  }
}

TEST(NavGeometry, PlaceBoxAppliesTheObjectsScaleRotationAndPosition) {
  const Mat4 m = glm::translate(Mat4(1), Vec3(1, 2, 3)) * glm::toMat4(quatFromEuler(Vec3(0, 90, 0))) *
                 glm::scale(Mat4(1), Vec3(2, 1, 4));
  const NavBox box = placeBox(m, Vec3(0.5f, 0, 0), Vec3(1, 1, 1));
  // The size (1, 1, 1) is full edges: scaled to (2, 1, 4) and halved it gives (1, 0.5, 2). The
  // centre's 0.5 along x becomes 1 m, taking z from 3 to 2.
  EXPECT_NEAR(glm::distance(box.halfExtents, Vec3(1, 0.5f, 2)), 0, 1e-5f);
  // Local +x (scaled by 2) turns to world -z under a 90 degree yaw.
  EXPECT_NEAR(glm::distance(box.center, Vec3(1, 2, 2)), 0, 1e-5f);
  // The uneven scale belongs in the extents only and must not distort the rotation read from the
  // matrix.
  EXPECT_NEAR(angleBetween(box.rotation, quatFromEuler(Vec3(0, 90, 0))), 0, 0.01f);
}

}  // namespace
}  // namespace cf::nav::test
