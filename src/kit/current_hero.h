// The hero of the attempt in play, and the one report that the attempt ended.
#pragma once

#include "platform/core/component.h"

namespace cf::game {

class ManSc;

// The hero on the rig the game manager placed for this attempt, or null
// between attempts (or in a scene without a game manager).
ManSc* currentHero(const Component& c);

// Sends "game_finished" for the level in play, once per attempt: `finished`
// is the attempt's flag (the game manager's levelFinished), set here. Returns
// whether this call sent it.
bool reportGameFinished(const Component& c, bool& finished, bool completed, int score);

}  // namespace cf::game
