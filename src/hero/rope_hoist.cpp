/*
 * Lifts the rope's top step by step toward a height set by the number of hanging minions. Three
 * links want 1.4 + 2 * 1.8 = 5.0 units, approached at speed times the fixed step. A shorter chain
 * wants less than risen_ and is ignored.
 */
#include "hero/rope_hoist.h"

#include <algorithm>

#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace cf::game {

int hangingLinks(const ManSc& hero) {
  int n = 0;
  const Transform* t = hero.connected.get();
  // A chain holds at most a few; the bound guards a chain that loops by mistake.
  while (t && n < 64) {
    const auto* m = t->gameObject().getComponent<MinionSc>();
    if (!m || m->flying) break;
    ++n;
    t = m->connectedasPar ? m->childConnection.get() : nullptr;
  }
  return n;
}

void RopeHoist::fixedUpdate() {
  if (!based_) {
    // The base is read once, before the first lift, so later steps do not add the rise twice.
    baseY_ = transform().localPosition().y;
    based_ = true;
  }
  if (!hero) return;
  const int links = hangingLinks(*hero);
  const float wanted = links == 0 ? 0.0f : firstRise + static_cast<float>(links - 1) * linkRise;
  if (wanted <= risen_) return;
  risen_ = std::min(wanted, risen_ + speed * world().time().fixedDeltaTime);
  Vec3 p = transform().localPosition();
  p.y = baseY_ + risen_;
  transform().setLocalPosition(p);
}

}  // namespace cf::game
