// How a world (1 to 9, the stored "nextterr") looks: worlds 5, 8 and 9 are
// dark, with a black fog that closes in at 125 units instead of 150; world 9
// has the purple sky and no blue ground.
#pragma once

namespace cf::game {

inline bool isDarkWorld(int world) { return world == 5 || world == 8 || world == 9; }
inline bool isPurpleWorld(int world) { return world == 9; }
// World units from the camera where the fog is full.
inline float fogEndFor(int world) { return isDarkWorld(world) ? 125.0f : 150.0f; }

}  // namespace cf::game
