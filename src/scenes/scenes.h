// Scene data: the builders of the game's scenes, by index.
#pragma once

#include "platform/core/scene.h"

namespace cf::scenes {

struct SceneOptions {
  bool cmPanel = false;  // the CM panel's opener is active (adverts off)
};

// Scene 0: the splash, which loads the game scene.
void buildSplash(Scene& scene);
// Scene 1: the game scene.
void buildGame(Scene& scene, const SceneOptions& options);

// Registers both scenes with the world.
void registerScenes(World& world, const SceneOptions& options);

}  // namespace cf::scenes
