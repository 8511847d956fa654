/*
 * Finds the scene's main camera and turns a camera component into a CameraView, the plain value
 * that the point and ray conversions work from. The view is rebuilt on each call, so changes to
 * the transform, fields or screen size show at once.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"

namespace cf::render {

Camera* Camera::main(const Scene& scene) {
  // The service's answer is final: when it is null, no scene search follows.
  if (auto* rs = scene.world().tryService<RenderSystem>()) return rs->mainCamera();
  for (GameObject* o : scene.findAllWithTag("MainCamera")) {
    if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  }
  for (Camera* c : scene.findObjectsOfType<Camera>()) {
    if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

Vec2 Camera::pixelSize() const {
  if (hasOwner()) {
    if (auto* in = world().tryService<input::Input>()) return in->screenSize();
  }
  return {540, 960};
}

CameraView Camera::view() const {
  // Without an owner, position and rotation keep the CameraView defaults.
  CameraView v;
  if (hasOwner()) {
    v.position = transform().position();
    v.rotation = transform().rotation();
  }
  v.fieldOfView = std::clamp(fieldOfView, 1.0f, 179.0f);
  v.nearClip = std::max(nearClipPlane, 1e-3f);
  // Keeps far beyond near, as projectionMatrix asserts: near 0.3 with far 0.1 gives far 0.6.
  v.farClip = std::max(farClipPlane, v.nearClip * 2);
  // At least one pixel each way, so aspect() cannot divide by zero.
  v.viewport = glm::max(pixelSize(), Vec2(1));
  return v;
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return worldToScreen(view(), world); }

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const { return screenToWorld(view(), screen); }

Ray Camera::screenPointToRay(const Vec2& screen) const {
  return render::screenPointToRay(view(), screen);
}

Camera::~Camera() { leaveRenderSystem(*this); }
void Camera::onEnable() { joinRenderSystem(*this); }
void Camera::onDisable() { leaveRenderSystem(*this); }

void Camera::fields(FieldVisitor& visitor) {
  visitor.visit("fieldOfView", fieldOfView);
  visitor.visit("nearClipPlane", nearClipPlane);
  visitor.visit("farClipPlane", farClipPlane);
  visitor.visit("backgroundColor", backgroundColor);
}

}  // namespace cf::render
