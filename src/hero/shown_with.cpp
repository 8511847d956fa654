/*
 * Copies the leader's enabled state to this object's own renderer after the frame's updates.
 */
#include "hero/shown_with.h"

#include "platform/core/game_object.h"

namespace cf::game {

void ShownWith::lateUpdate() {
  if (!leader) return;
  if (auto* own = gameObject().getComponent<render::MeshRenderer>(); own && own->enabled() != leader->enabled())
    own->setEnabled(leader->enabled());
}

}  // namespace cf::game
