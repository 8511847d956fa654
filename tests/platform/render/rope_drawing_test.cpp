/*
 * Runs a world with physics, rendering and rope drawing installed for two frames and reads the
 * draw list after each: first with a live rope, then with its object switched off.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/render/rope_drawing.h"
#include "platform/rope/rope.h"

namespace cf::render {
namespace {

TEST(RopeDrawing, LiveRopesAreDrawnAsTubesInTheirMaterialsColour) {
  World world;
  physics::PhysicsSystem::install(world);
  RenderSystem& system = install(world);
  installRopeDrawing(world);
  rope::Rope* rope = nullptr;
  world.loadSceneNow([&](Scene& s) {
    GameObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    GameObject& r = s.createObject("ManRope1");
    r.transform().setPosition({0, 2, 10});
    rope = &r.addComponent<rope::Rope>(std::vector<Vec3>{Vec3(0), Vec3(0, -4, 0)});
    rope->radius = 0.1f;
  });
  rope->material().color = Color(0, 1, 0, 1);
  world.frame(0.02f);

  const DrawList& draws = system.frame().draws;
  ASSERT_EQ(draws.geometryDraws.size(), 1u);
  EXPECT_EQ(draws.geometryDraws[0].shading, Shading::Figure) << "ropes are drawn with the figures' edge";
  const std::vector<Vec3> points = rope->points();
  ASSERT_GE(points.size(), 2u);
  // Each rope point gets a ring of six vertices, so 9 points would give 54.
  EXPECT_EQ(draws.geometry.vertices.size(), points.size() * 6);
  for (const ColorVertex& v : draws.geometry.vertices) EXPECT_EQ(v.color, Color(0, 1, 0, 1));
  // Vertex 0 lies on the first point's ring, hence one radius (0.1) away from it.
  EXPECT_NEAR(glm::distance(draws.geometry.vertices[0].position, points[0]), 0.1f, 1e-4f);

  // A second frame is needed because the draw list is only read as the last frame left it.
  rope->gameObject().setActive(false);
  world.frame(0.02f);
  EXPECT_TRUE(system.frame().draws.geometryDraws.empty());
}

}  // namespace
}  // namespace cf::render
