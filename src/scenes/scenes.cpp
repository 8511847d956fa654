#include "scenes/scenes.h"

#include "flow/splash.h"
#include "hero/follow_target.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "scenes/launch_site.h"

namespace cf::scenes {

void buildSplash(Scene& scene) {
  auto& splash = scene.createObject("Splash");
  splash.addComponent<game::Splash>();
}

void buildGame(Scene& scene, const SceneOptions& options) {
  WorldLook look = buildWorld(scene);
  auto& settings = scene.world().service<render::RenderSettings>();
  settings.fog = true;
  settings.fogColor = look.normalFog;
  settings.fogStartDistance = 100;
  settings.fogEndDistance = 150;
  settings.skybox = look.normalsky;

  auto& sun = scene.createObject("Directional Light");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<render::Light>();

  auto& cam = scene.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<render::Camera>();
  cam.transform().setPosition({0, -25, -45});
  cam.transform().setEulerAngles({12, 0, 0});
  for (std::size_t i = 1; i < look.terrains.size(); ++i) look.terrains[i]->setActive(false);
}

void registerScenes(World& world, const SceneOptions& options) {
  world.setSceneBuilder(0, buildSplash);
  world.setSceneBuilder(1, [options](Scene& s) { buildGame(s, options); });
}

}  // namespace cf::scenes
