#include "scenes/scenes.h"

#include "flow/splash.h"
#include "platform/core/world.h"

namespace cf::scenes {

void buildSplash(Scene& scene) {
  auto& splash = scene.createObject("Splash");
  splash.addComponent<game::Splash>();
}

void buildGame(Scene& scene, const SceneOptions& options) {
  // The launch site, the hero and the crowd are built here as they land.
  scene.createObject("Main Camera");
}

void registerScenes(World& world, const SceneOptions& options) {
  world.setSceneBuilder(0, buildSplash);
  world.setSceneBuilder(1, [options](Scene& s) { buildGame(s, options); });
}

}  // namespace cf::scenes
