// Physics layers of the game's rag dolls. The game scene turns off the pairs
// that must pass through each other (scenes/scenes.cpp; docs/tuning.md has the table).
#pragma once

namespace cf::game::layer {

inline constexpr int kHero = 8;     // the hero's body parts
inline constexpr int kCrowd = 9;    // the walking crowd's body parts
inline constexpr int kCaught = 18;  // a minion from the moment it is caught
// Look-only solids the camera keeps out of (the slides' ramps); they collide
// with nothing.
inline constexpr int kCameraSolid = 20;

}  // namespace cf::game::layer
