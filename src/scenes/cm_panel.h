// Scene data of the CM panel "CMCanvas": its opener "CM", page 1 "CMPanel"
// (level and world, field of view, hero and minion colours and visibility,
// interface visibility and colours, service buttons), page 2 "CMPanel2"
// (the three camera placements, reticle scale, side camera, tracking, arm
// fix, trails), the colour picker and the tracking marker "Track".
#pragma once

#include "platform/core/scene.h"

namespace cf::scenes {

// Builds the panel with its CMManager. The opener is active only in a CM
// build; `shrinkable` is the interface object the panel can shrink away
// (the manager's CPromo).
GameObject& buildCMPanel(Scene& scene, bool opener, Transform* shrinkable);

}  // namespace cf::scenes
