// The scenery that moves: boats crossing the water, a train beside the course
// or, in the night worlds, a drifting planet, a balloon and a cart by the
// launch site, a bubble below the course, and the props of cohort
// "WaterBounce".
#pragma once

#include <vector>

#include "platform/core/scene.h"

namespace cf::scenes {

// `terrains`: one root per world (1 to 9); each world's props ride under its
// terrain, so only the shown world's props move. `shownWorld` (1 to 9) is the
// world this load of the scene shows. Built after everything else.
void buildMovingProps(Scene& scene, const std::vector<Ref<GameObject>>& terrains, int shownWorld);

}  // namespace cf::scenes
