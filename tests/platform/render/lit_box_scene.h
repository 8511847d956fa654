// The reference scene of the window tests: a lit box on a plane in fog under
// a gradient sky, seen by a camera tagged "MainCamera". The colours are
// exposed so tests can predict what the shaders must produce. The UI tests
// reuse it and draw their canvas on top.
#pragma once

#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace cf::render::testing {

struct LitBoxLook {
  SkyGradient sky{{0.20f, 0.42f, 0.85f, 1}, {0.78f, 0.86f, 0.95f, 1}, {0.55f, 0.62f, 0.70f, 1}, 1};
  Color fog{0.78f, 0.86f, 0.95f, 1};
  float fogStart = 6;
  float fogEnd = 45;
  Color ambient{0.35f, 0.38f, 0.45f, 1};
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

// What the lit shader makes of a flat colour with normal `n` at eye depth
// `depth`, fog included.
inline Color expectedSurface(const LitBoxLook& look, const Color& albedo, const Vec3& n,
                             float depth) {
  const Vec3 toLight = -(quatFromEuler(look.lightEuler) * kForward);
  const float diffuse = std::max(glm::dot(glm::normalize(n), toLight), 0.0f);
  const Vec3 light = Vec3(look.lightColor.r, look.lightColor.g, look.lightColor.b) *
                     look.lightIntensity * diffuse;
  const Vec3 lit = Vec3(albedo.r, albedo.g, albedo.b) *
                   (Vec3(look.ambient.r, look.ambient.g, look.ambient.b) + light);
  const float keep = std::clamp((look.fogEnd - depth) / (look.fogEnd - look.fogStart), 0.0f, 1.0f);
  const Vec3 fog(look.fog.r, look.fog.g, look.fog.b);
  const Vec3 c = glm::mix(fog, lit, keep);
  return {c.x, c.y, c.z, 1};
}

}  // namespace cf::render::testing
