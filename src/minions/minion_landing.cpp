// What a minion does when it comes down, and the offers it makes in flight.
#include "minions/minion_sc.h"

namespace cf::game {

void MinionSc::addLandingMethods(MethodTable<MinionSc>& table) {}

}  // namespace cf::game
