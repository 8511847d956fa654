#include "platform/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

namespace cf::render {

ShadowFit fitShadow(const CameraView& camera, const Vec3& lightDirection, const ShadowFitSettings& settings) {
  // 1. The light's axes: f along the light's travel, r and u across it.
  const float len = glm::length(lightDirection);
  const Vec3 f = len > 1e-6f ? lightDirection / len : Vec3(0, -1, 0);
  const Vec3 up = std::abs(f.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Vec3 r = glm::normalize(glm::cross(up, f));
  const Vec3 u = glm::cross(f, r);

  // 2. The sphere round the camera's view from the near plane to `distance`.
  const float nearD = camera.nearClip;
  const float farD = std::max(settings.distance, nearD + 1e-3f);
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const Vec3 fwd = camera.rotation * kForward, camUp = camera.rotation * kUp, camRight = camera.rotation * kRight;
  Vec3 corners[8];
  int n = 0;
  for (float d : {nearD, farD}) {
    const float h = tanHalf * d, w = h * camera.aspect();
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) corners[n++] = camera.position + fwd * d + camRight * (w * sx) + camUp * (h * sy);
  }
  // The centre on the view axis that is equally far from the near and far corners.
  const float farHalf2 = std::pow(tanHalf * farD, 2.0f) * (1.0f + camera.aspect() * camera.aspect());
  const float nearHalf2 = std::pow(tanHalf * nearD, 2.0f) * (1.0f + camera.aspect() * camera.aspect());
  float c = (farD * farD - nearD * nearD + farHalf2 - nearHalf2) / (2.0f * (farD - nearD));
  c = std::clamp(c, nearD, farD);
  Vec3 centre = camera.position + fwd * c;
  float radius = 0;
  for (const Vec3& p : corners) radius = std::max(radius, glm::length(p - centre));

  // 3. Snap the centre across the light to whole texels.
  const int size = std::max(settings.mapSize, 1);
  const float texel = 2.0f * radius / static_cast<float>(size);
  float cx = glm::dot(centre, r), cy = glm::dot(centre, u);
  const float cz = glm::dot(centre, f);
  cx = std::floor(cx / texel) * texel;
  cy = std::floor(cy / texel) * texel;

  // 4. Orthographic: x, y over the sphere; depth from casterReach before it to its far side.
  const float zNear = cz - radius - std::max(settings.casterReach, 0.0f), zFar = cz + radius;
  Mat4 m(1.0f);
  const float sx = 1.0f / radius, sy = 1.0f / radius, sz = 2.0f / (zFar - zNear);
  // Rows of the matrix (glm is column-major: m[col][row]).
  for (int i = 0; i < 3; ++i) {
    m[i][0] = r[i] * sx;
    m[i][1] = u[i] * sy;
    m[i][2] = f[i] * sz;
    m[i][3] = 0;
  }
  m[3][0] = -cx * sx;
  m[3][1] = -cy * sy;
  m[3][2] = -zNear * sz - 1.0f;
  m[3][3] = 1;
  return {m, texel};
}

}  // namespace cf::render
