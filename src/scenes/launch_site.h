// The world of the game scene: the launch site, the water ahead, the nine
// terrains, the skies and the props of the scene contract.
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "platform/render/material.h"

namespace cf::scenes {

struct WorldLook {
  std::vector<Ref<GameObject>> terrains;  // one per world, 1 to 9
  render::MaterialRef normalsky, blacksky, purplesky;
  Color normalFog;
};

// Ground level of the launch site (world y of its top face).
inline constexpr float kGroundY = -37.0f;
// Splash level of the water.
inline constexpr float kWaterY = -38.37f;

WorldLook buildWorld(Scene& scene);

// World z of the goal flag for the first level (500 ft).
float zFlagDefault();

}  // namespace cf::scenes
