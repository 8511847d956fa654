/*
 * Checks trail and tube geometry on the CPU, with no world or window. The trail tests push a
 * moving head through a TrailSim and inspect its points or the ribbon built from them; the tube
 * tests hand fixed paths to appendTube. A trail's clock must run on between drives, so the time
 * one drive returns is the start of the next.
 */
#include <gtest/gtest.h>

#include "platform/render/trail_sim.h"
#include "platform/render/tube_mesh.h"

namespace cf::render {
namespace {

// Moves the head along +x at `speed` units per second for `seconds`, 100 Hz.
float drive(TrailSim& trail, float start, float seconds, float speed) {
  float t = start;
  // Adding 0.5 rounds to the nearest step, so a product just under a whole number doesn't lose
  // one: 1.1 s gives 110 updates.
  for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) {
    t += 0.01f;
    trail.update(t, Vec3(t * speed, 0, 0));
  }
  return t;
}

TEST(TrailSim, KeepsTheLastSecondsOfPathSpacedByTheMinimumDistance) {
  TrailSettings s;
  s.time = 0.5f;
  s.minVertexDistance = 0.2f;
  TrailSim trail(s);
  const float now = drive(trail, 0, 2, 4);  // 4 units per second
  const auto& pts = trail.points();
  ASSERT_GE(pts.size(), 2u);
  EXPECT_NEAR(pts.back().position.x, now * 4, 1e-4f) << "the head is on the object";
  for (const auto& p : pts) EXPECT_LE(now - p.time, 0.5f + 1e-4f);
  // The last point is left out: it rides on the object and may be closer than the minimum distance
  // to the one before.
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    EXPECT_GE(glm::distance(pts[i].position, pts[i - 1].position), 0.2f - 1e-4f);
  }
  // Half a second at 4 units per second is 2 units of trail.
  EXPECT_NEAR(pts.back().position.x - pts.front().position.x, 2, 0.25f);
}

TEST(TrailSim, RibbonNarrowsAndFadesTowardTheTailFacingTheEye) {
  TrailSettings s;
  s.time = 1;
  s.startWidth = 0.4f;
  s.endWidth = 0;
  s.startColor = Color(1, 0, 0, 1);
  s.endColor = Color(1, 0, 0, 0);
  TrailSim trail(s);
  // Driving 1.5 s outlasts the 1 s trail, so the oldest points have aged almost fully and the tail
  // is near zero width and alpha.
  const float now = drive(trail, 0, 1.5f, 2);
  GeometryBuffer out;
  const Vec3 eye(0, 10, 0);  // above the path
  const size_t indices = trail.buildRibbon(eye, now, out);
  ASSERT_GT(indices, 0u);
  ASSERT_GE(out.vertices.size(), 4u);
  // Vertices come in pairs across the ribbon, oldest first, so the last two are the head and the
  // first two the tail.
  const ColorVertex* head = &out.vertices[out.vertices.size() - 2];
  const ColorVertex* tail = &out.vertices[0];
  EXPECT_NEAR(glm::distance(head[0].position, head[1].position), 0.4f, 1e-3f);
  EXPECT_LT(glm::distance(tail[0].position, tail[1].position), 0.05f);
  EXPECT_NEAR(head[0].color.a, 1, 1e-3f);
  EXPECT_LT(tail[0].color.a, 0.05f);
  // Seen from above, the ribbon lies flat: its width runs along z.
  EXPECT_NEAR(std::abs(head[1].position.z - head[0].position.z), 0.4f, 1e-3f);
}

TEST(TrailSim, NotEmittingOrZeroTimeLeavesNothingToDraw) {
  TrailSim trail;
  float now = drive(trail, 0, 0.5f, 2);
  trail.settings().emitting = false;
  now = drive(trail, now, 1.1f, 2);
  GeometryBuffer out;
  EXPECT_EQ(trail.buildRibbon(Vec3(0, 10, 0), now, out), 0u) << "old points expired, none added";

  // Emitting is back on, so only the zero time can keep the ribbon empty.
  trail.settings().emitting = true;
  trail.settings().time = 0;
  now = drive(trail, now, 0.5f, 2);
  EXPECT_EQ(trail.buildRibbon(Vec3(0, 10, 0), now, out), 0u);
}

TEST(TubeMesh, RingsSurroundThePathAtTheRadiusFacingOutward) {
  const std::vector<Vec3> path = {{0, 0, 0}, {0, 0, 1}, {0, 1, 2}, {0, 1, 3}};
  GeometryBuffer out;
  const size_t indices = appendTube(path, 0.2f, Color(0, 1, 0, 1), 6, out);
  EXPECT_EQ(out.vertices.size(), 4u * 6);
  // Three segments of six sides, two triangles each, make 108 indices; the ends add none.
  EXPECT_EQ(indices, 3u * 6 * 6);
  for (size_t ring = 0; ring < path.size(); ++ring) {
    for (int j = 0; j < 6; ++j) {
      const ColorVertex& v = out.vertices[ring * 6 + j];
      EXPECT_NEAR(glm::distance(v.position, path[ring]), 0.2f, 1e-4f);
      // With the offset 0.2 long, a unit normal gives a dot product of 0.2 only if it points
      // straight outward.
      EXPECT_NEAR(glm::dot(v.position - path[ring], v.normal), 0.2f, 1e-4f);
    }
  }
  for (size_t i = 0; i < out.indices.size(); i += 3) {
    const Vec3 a = out.vertices[out.indices[i]].position;
    const Vec3 b = out.vertices[out.indices[i + 1]].position;
    const Vec3 c = out.vertices[out.indices[i + 2]].position;
    // The winding must agree with the outward normal, or the triangle would face into the tube.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), out.vertices[out.indices[i]].normal), 0);
  }
}

TEST(TubeMesh, DegeneratePathsDrawNothing) {
  GeometryBuffer out;
  // One point has no segment, and two equal points give no direction to build a ring around.
  const std::vector<Vec3> one = {{1, 1, 1}}, same = {{1, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(appendTube(one, 0.1f, Color::white(), 6, out), 0u);
  EXPECT_EQ(appendTube(same, 0.1f, Color::white(), 6, out), 0u);
  EXPECT_TRUE(out.vertices.empty());
}

}  // namespace
}  // namespace cf::render
