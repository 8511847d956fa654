// Keeps the camera out of solid things between it and what it looks at (the
// castle, the slides): a ray from the camera centre to the wanted place; when
// it meets a static collider the camera stops short of it. It comes in at once
// (never a frame inside a wall) and goes back out smoothly, so the view never
// jumps. Static colliders and kinematic bodies (moving props) count; the rag
// dolls do not.
#pragma once

#include "platform/core/math.h"

namespace cf {
class World;
}

namespace cf::game {

class CameraProbe {
 public:
  // Where the camera may stand on the way from `centre` to `wanted` this frame;
  // `seconds` since the last call (game time).
  Vec3 place(World& world, const Vec3& centre, const Vec3& wanted, float seconds);

  static constexpr float kMargin = 0.6f;        // world units kept from the surface
  static constexpr float kReturnSpeed = 12.0f;  // world units per second back out

 private:
  float reach_ = 1e9f;  // how far from the centre the camera may stand now
};

}  // namespace cf::game
