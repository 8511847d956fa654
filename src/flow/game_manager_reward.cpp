// The landing reward: the result panel, the coins, the collect action.
#include "flow/game_manager.h"

namespace cf::game {

void GameManager::addRewardMethods(MethodTable<GameManager>& table) {}

}  // namespace cf::game
