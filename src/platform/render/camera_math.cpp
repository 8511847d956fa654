/*
 * Converts between world points and screen pixels. The forward path multiplies by the view and
 * projection matrices; the way back skips matrix inversion and builds a direction from the field
 * of view and aspect, which the camera's rotation turns into world space.
 */
#include "platform/render/camera_math.h"

#include <cassert>
#include <cmath>

namespace cf::render {

Mat4 viewMatrix(const CameraView& camera) {
  const Mat4 world = glm::translate(Mat4(1), camera.position) * glm::mat4_cast(camera.rotation);
  // The engine's camera looks along +z; OpenGL's eye looks along -z.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 projectionMatrix(const CameraView& camera) {
  assert(camera.viewport.x > 0 && camera.viewport.y > 0);
  assert(camera.nearClip > 0 && camera.farClip > camera.nearClip);
  return glm::perspective(glm::radians(camera.fieldOfView), camera.aspect(), camera.nearClip,
                          camera.farClip);
}

Mat4 viewProjection(const CameraView& camera) {
  return projectionMatrix(camera) * viewMatrix(camera);
}

Vec3 worldToScreen(const CameraView& camera, const Vec3& world) {
  return worldToScreen(camera, viewProjection(camera), world);
}

Vec3 worldToScreen(const CameraView& camera, const Mat4& viewProjection, const Vec3& world) {
  const Vec4 clip = viewProjection * Vec4(world, 1);
  const float depth = glm::dot(world - camera.position, camera.forward());
  // A point in the camera's own plane has w near 0 and no pixel; the divide below would blow up.
  if (std::abs(clip.w) < 1e-12f) return {0, 0, depth};
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * camera.viewport.x, (ndc.y * 0.5f + 0.5f) * camera.viewport.y,
          depth};
}

namespace {

// Camera-space direction (z = 1) through a pixel.
Vec3 eyeDirection(const CameraView& camera, const Vec2& screen) {
  // In a 540 x 960 viewport, pixel (270, 960) maps to (0, 1), the middle of the top edge.
  const Vec2 ndc = screen / camera.viewport * 2.0f - 1.0f;
  const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  return {ndc.x * t * camera.aspect(), ndc.y * t, 1};
}

}  // namespace

Vec3 screenToWorld(const CameraView& camera, const Vec3& screen) {
  // The direction has z = 1, so scaling by screen.z gives that depth along the forward axis, not
  // along the slanted ray.
  return camera.position + camera.rotation * (eyeDirection(camera, Vec2(screen)) * screen.z);
}

Ray screenPointToRay(const CameraView& camera, const Vec2& screen) {
  const Vec3 eye = eyeDirection(camera, screen);
  // The unnormalised direction puts the origin exactly on the near plane; distances along the ray
  // count from there.
  return {camera.position + camera.rotation * (eye * camera.nearClip),
          glm::normalize(camera.rotation * eye)};
}

}  // namespace cf::render
