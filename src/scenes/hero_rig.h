// The hero rig template "Paren": the man on his rope, eighteen ropes for the
// eighteen heights, the rope's top "Sphere", the gauge ring "PolyTorus", the
// aiming arrow and ring.
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "scenes/props.h"

namespace cf::scenes {

struct HeroLabels {
  Ref<GameObject> ouch, great, good, perfect, bad;
};

// Rope from its top to the hero's hands while he waits, world units.
inline constexpr float kHangingRope = 12.0f;

// Extra drop of each rope's end (rope n uses entry n - 1), world units: the
// swing's lowest point takes the hands just over a standing minion's head.
std::vector<float> ropeOffsets();

GameObject& buildHeroRig(Scene& scene, const Props& props, const HeroLabels& labels);

}  // namespace cf::scenes
