/*
 * Schedules the delayed removal once, at start, so no update is needed.
 */
#include "world/self_destruct.h"

#include "platform/core/scene.h"

namespace cf::game {

void SelfDestruct::start() { scene().destroy(gameObject(), seconds); }

}  // namespace cf::game
