// Camera maths shared by the renderer and the game: view and projection
// matrices, world-to-screen and screen-to-ray. The camera looks along its
// local +z with +y up; screen points are pixels with the origin at the
// bottom-left of the viewport.
#pragma once

#include "platform/core/math.h"

namespace cf::render {

struct CameraView {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;   // vertical, degrees [1, 179]
  float nearClip = 0.3f;    // world units [> 0]
  float farClip = 1000.0f;  // world units [> nearClip]
  Vec2 viewport{540, 960};  // pixels [> 0]

  float aspect() const { return viewport.x / viewport.y; }
  Vec3 forward() const { return rotation * kForward; }
};

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length

  Vec3 at(float distance) const { return origin + direction * distance; }
};

// World to eye space (OpenGL convention: the eye looks along -z).
Mat4 viewMatrix(const CameraView& camera);
// Eye to clip space, OpenGL depth range [-1, 1].
Mat4 projectionMatrix(const CameraView& camera);
Mat4 viewProjection(const CameraView& camera);

// Pixel position of a world point: x, y from the bottom-left, z the distance
// in world units in front of the camera along its forward axis (negative
// behind it, where x and y are meaningless).
Vec3 worldToScreen(const CameraView& camera, const Vec3& world);
// The same with viewProjection(camera) worked out once for many points.
Vec3 worldToScreen(const CameraView& camera, const Mat4& viewProjection, const Vec3& world);

// World point at `distance` in front of the camera that shows at pixel (x, y);
// the inverse of worldToScreen.
Vec3 screenToWorld(const CameraView& camera, const Vec3& screen);

// Ray from the near plane through pixel (x, y).
Ray screenPointToRay(const CameraView& camera, const Vec2& screen);

}  // namespace cf::render
