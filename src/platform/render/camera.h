// The camera the scene is seen through. The main camera is the enabled one
// on an active object tagged "MainCamera", else the first enabled camera.
// Screen points are pixels from the bottom-left, in the input layer's
// screen size (540 x 960 when there is no input service).
#pragma once

#include "platform/core/component.h"
#include "platform/render/camera_math.h"
#include "platform/render/frame.h"
#include "platform/render/registration.h"

namespace cf {
class Scene;
}

namespace cf::render {

class Camera : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60;   // vertical, degrees [1, 179]
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ClearMode clearMode = ClearMode::Sky;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // Null when the scene has no enabled camera. Quick when a RenderSystem is
  // installed (it keeps the live cameras), a scene search otherwise.
  static Camera* main(const Scene& scene);

  Vec2 pixelSize() const;
  CameraView view() const;
  Vec3 worldToScreenPoint(const Vec3& world) const;
  // z of `screen` is the distance in front of the camera.
  Vec3 screenToWorldPoint(const Vec3& screen) const;
  Ray screenPointToRay(const Vec2& screen) const;

  ~Camera() override;
  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  Registration registration_;
};

}  // namespace cf::render
