/*
 * Checks the camera maths in both directions: world points to pixels, and pixels back to world
 * points and rays. The first test uses fixed numbers at one plain pose, while the other two run
 * three camera-space points through each pose in kCameras. Those points reach world space through
 * the camera's own position and rotation, so the expected depth is known for every pose before
 * anything is projected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera_math.h"

namespace cf::render {
namespace {

CameraView cameraAt(Vec3 position, Vec3 euler, float fov = 60, Vec2 viewport = {540, 960}) {
  CameraView c;
  c.position = position;
  c.rotation = quatFromEuler(euler);
  c.fieldOfView = fov;
  c.viewport = viewport;
  return c;
}

// Poses the game uses (rig placements, a rolled view) and a plain one.
const CameraView kCameras[] = {
    cameraAt({0, 0, 0}, {0, 0, 0}),
    cameraAt({0, 5.786f, 2.5167f}, {75, 180, 0}),
    cameraAt({0, 5, -5}, {45, 0, 0}, 75),
    cameraAt({3, -2, 10}, {-20, 35, 15}, 40, {1080, 1920}),
};

TEST(CameraMath, FieldOfViewIsVerticalAndTheScreenOriginIsBottomLeft) {
  const CameraView c = cameraAt({0, 0, 0}, {0, 0, 0}, 60, {540, 960});
  const float t = std::tan(glm::radians(30.0f));
  const Vec3 centre = worldToScreen(c, {0, 0, 10});
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  EXPECT_NEAR(centre.y, 480, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-5f);
  // Half the vertical field above the axis is the top edge.
  EXPECT_NEAR(worldToScreen(c, {0, 10 * t, 10}).y, 960, 0.01f);
  EXPECT_NEAR(worldToScreen(c, {0, -10 * t, 10}).y, 0, 0.01f);
  // Horizontally the field is the vertical one scaled by the aspect; +x is right.
  EXPECT_NEAR(worldToScreen(c, {10 * t * 540 / 960, 0, 10}).x, 540, 0.01f);
  // 10 * t is about 5.77 and the aspect is 0.5625, so at depth 10 the left edge is at x = -3.25.
  EXPECT_NEAR(worldToScreen(c, {-10 * t * 540 / 960, 0, 10}).x, 0, 0.01f);
  EXPECT_LT(worldToScreen(c, {0, 0, -3}).z, 0) << "behind the camera";
}

TEST(CameraMath, WorldToScreenAgreesWithTheProjectionTheRendererUses) {
  for (const CameraView& c : kCameras) {
    const Mat4 vp = projectionMatrix(c) * viewMatrix(c);
    for (Vec3 local : {Vec3(0, 0, 5), Vec3(1, -2, 12), Vec3(-3, 1.5f, 30)}) {
      const Vec3 world = c.position + c.rotation * local;
      const Vec4 clip = vp * Vec4(world, 1);
      // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 gives 0 to 1, which
      // the viewport scales to pixels.
      const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * c.viewport;
      const Vec3 s = worldToScreen(c, world);
      EXPECT_NEAR(s.x, pixel.x, 0.02f);
      EXPECT_NEAR(s.y, pixel.y, 0.02f);
      EXPECT_NEAR(s.z, local.z, 1e-3f) << "depth is the distance along forward";
      // Inside the view volume means inside the clip volume.
      EXPECT_LE(std::abs(clip.z / clip.w), 1.0f);
    }
  }
}

TEST(CameraMath, ScreenToWorldAndRaysInvertWorldToScreen) {
  for (const CameraView& c : kCameras) {
    for (Vec3 local : {Vec3(0, 0, 5), Vec3(1, -2, 12), Vec3(-3, 1.5f, 30)}) {
      const Vec3 world = c.position + c.rotation * local;
      const Vec3 s = worldToScreen(c, world);
      const Vec3 back = screenToWorld(c, s);
      EXPECT_NEAR(glm::distance(back, world), 0, 2e-3f);

      const Ray ray = screenPointToRay(c, Vec2(s));
      EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
      // The ray starts on the near plane, not at the eye, so its origin is nearClip ahead of the
      // camera along forward.
      EXPECT_NEAR(glm::dot(ray.origin - c.position, c.forward()), c.nearClip, 1e-4f);
      // The direction has unit length, so this is the distance along the ray to its nearest point
      // to `world`.
      const float along = glm::dot(world - ray.origin, ray.direction);
      EXPECT_GT(along, 0);
      EXPECT_NEAR(glm::distance(ray.at(along), world), 0, 2e-3f);
    }
  }
}

}  // namespace
}  // namespace cf::render
