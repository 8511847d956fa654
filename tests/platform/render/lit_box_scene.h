// The reference scene of the window tests: a lit box on a plane in fog under
// a gradient sky, seen by a camera tagged "MainCamera". The colours are
// exposed so tests can predict what the shaders must produce. The UI tests
// reuse it and draw their canvas on top.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace cf::render::testing {

struct LitBoxLook {
  SkyGradient sky{{0.20f, 0.42f, 0.85f, 1}, {0.78f, 0.86f, 0.95f, 1}, {0.55f, 0.62f, 0.70f, 1}, 1};
  Color fog{0.78f, 0.86f, 0.95f, 1};
  float fogStart = 6;
  float fogEnd = 45;
  Color ambient{0.35f, 0.38f, 0.45f, 1};        // from the sky, on surfaces facing up
  Color ambientGround{0.22f, 0.20f, 0.18f, 1};  // from the ground, on surfaces facing down
  Color lightColor{1, 0.96f, 0.9f, 1};
  float lightIntensity = 0.9f;
  Vec3 lightEuler{50, -35, 0};
  Color ground{0.36f, 0.62f, 0.32f, 1};
  Color box{0.95f, 0.52f, 0.16f, 1};
  Vec3 boxPosition{0, 0.75f, 0};
  float boxYaw = 30;
  float boxSize = 1.5f;
  Vec3 cameraPosition{0, 3.2f, -7.5f};
  Vec3 cameraEuler{14, 0, 0};
  float fieldOfView = 60;
};

// Fills `scene` (render::install must have run on its world).
inline void buildLitBoxScene(Scene& scene, const LitBoxLook& look = {}) {
  RenderSettings& settings = scene.world().service<RenderSettings>();
  settings.fog = true;
  settings.fogColor = look.fog;
  settings.fogStartDistance = look.fogStart;
  settings.fogEndDistance = look.fogEnd;
  settings.skybox = makeSkyMaterial(look.sky, "TestSky");
  settings.ambientLight = look.ambient;
  settings.ambientGroundLight = look.ambientGround;

  GameObject& camera = scene.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setPosition(look.cameraPosition);
  camera.transform().setEulerAngles(look.cameraEuler);
  Camera& cam = camera.addComponent<Camera>();
  cam.fieldOfView = look.fieldOfView;
  cam.clearMode = ClearMode::Sky;

  GameObject& sun = scene.createObject("Directional Light");
  sun.transform().setEulerAngles(look.lightEuler);
  Light& light = sun.addComponent<Light>();
  light.color = look.lightColor;
  light.intensity = look.lightIntensity;

  GameObject& ground = scene.createObject("Ground");
  ground.transform().setLocalScale(Vec3(30, 1, 30));
  ground.addComponent<MeshRenderer>(Primitive::Plane, look.ground);

  GameObject& box = scene.createObject("Box");
  box.transform().setPosition(look.boxPosition);
  box.transform().setEulerAngles(Vec3(0, look.boxYaw, 0));
  box.transform().setLocalScale(Vec3(look.boxSize));
  box.addComponent<MeshRenderer>(Primitive::Box, look.box);
}

// What the lit shader makes of a flat colour with normal `n` at world point
// `at` (eye depth `depth`) in the sun, fog included: sky-and-ground ambient,
// the sun, and the rim light on faces seen side-on.
inline Color expectedSurface(const LitBoxLook& look, const Color& albedo, const Vec3& n, const Vec3& at,
                             float depth) {
  const Vec3 nn = glm::normalize(n);
  const Vec3 toLight = -(quatFromEuler(look.lightEuler) * kForward);
  const float diffuse = std::max(glm::dot(nn, toLight), 0.0f);
  const Vec3 light = Vec3(look.lightColor.r, look.lightColor.g, look.lightColor.b) *
                     look.lightIntensity * diffuse;
  const Vec3 sky(look.ambient.r, look.ambient.g, look.ambient.b);
  const Vec3 ground(look.ambientGround.r, look.ambientGround.g, look.ambientGround.b);
  const Vec3 ambient = glm::mix(ground, sky, nn.y * 0.5f + 0.5f);
  const Vec3 toEye = glm::normalize(look.cameraPosition - at);
  const float rim = std::pow(1.0f - std::max(glm::dot(nn, toEye), 0.0f), 4.0f) * (1.0f - std::max(nn.y, 0.0f)) * 0.45f;
  const Vec3 lit = Vec3(albedo.r, albedo.g, albedo.b) * (ambient + light) + sky * rim;
  const float keep = std::clamp((look.fogEnd - depth) / (look.fogEnd - look.fogStart), 0.0f, 1.0f);
  const Vec3 fog(look.fog.r, look.fog.g, look.fog.b);
  const Vec3 c = glm::mix(fog, lit, keep);
  return {c.x, c.y, c.z, 1};
}

// The same point in the box's shadow: the sun's share cut by `strength`.
inline Color expectedShadowed(const LitBoxLook& look, const Color& albedo, const Vec3& n, const Vec3& at, float depth,
                              float strength) {
  LitBoxLook dim = look;
  dim.lightIntensity *= 1.0f - strength;
  return expectedSurface(dim, albedo, n, at, depth);
}

}  // namespace cf::render::testing
