// The course ahead of the launch site: water tiles, the landing plain with its
// trampolines, distance markers and their glyphs.
#pragma once

#include "platform/core/scene.h"

namespace cf::game {
class GameManager;
}

namespace cf::scenes {

void buildWaterCourse(Scene& scene, game::GameManager& manager);

}  // namespace cf::scenes
