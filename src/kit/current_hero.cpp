/*
 * Finds the hero through the game manager's current rig, and reports an attempt's end at most once
 * per flag.
 */
#include "kit/current_hero.h"

#include <string>

#include "flow/game_manager.h"
#include "kit/progress_keys.h"
#include "hero/man_sc.h"
#include "kit/services.h"
#include "platform/core/scene.h"

namespace cf::game {

ManSc* currentHero(const Component& c) {
  auto* gm = c.scene().findSingleton<GameManager>();
  return gm && gm->newpar ? gm->newpar->getComponentInChildren<ManSc>() : nullptr;
}

bool reportGameFinished(const Component& c, bool& finished, bool completed, int score) {
  // The flag is set before publishing, so a repeated call returns false and sends nothing.
  if (finished) return false;
  finished = true;
  publisher(c).gameFinished(std::to_string(key::level.read(prefs(c))), completed, score);
  return true;
}

}  // namespace cf::game
