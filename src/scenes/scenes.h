// Scene data: the builders of the game's scenes, by index.
#pragma once

#include "platform/core/scene.h"

namespace cf::scenes {

struct SceneOptions {
  bool cmPanel = false;  // the CM panel's opener is active (adverts off)
};

inline constexpr int kSplashScene = 0;
inline constexpr int kGameScene = 1;

// The splash, which loads the game scene.
void buildSplash(Scene& scene);
// The game scene.
void buildGame(Scene& scene, const SceneOptions& options);

// Registers both scenes with the world.
void registerScenes(World& world, const SceneOptions& options);

}  // namespace cf::scenes
