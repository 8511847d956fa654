// How one pair of bodies decides whether it collides (PhysicsWorld::setPairRule).
#pragma once

namespace cf::physics {

enum class PairRule {
  ByLayers,  // as their layers say (every pair starts so)
  Collide,   // always, whatever the layers say
  Ignore,    // never
};

}  // namespace cf::physics
