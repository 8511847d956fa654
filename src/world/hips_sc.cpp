#include "kit/current_hero.h"
#include "world/hips_sc.h"

#include "flow/game_manager.h"
#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/core/scene.h"
#include "platform/physics/collision.h"
#include "world/landing_value.h"

namespace cf::game {

namespace {

bool nameHas(const Transform& t, const char* part) { return t.gameObject().name().find(part) != std::string::npos; }

}  // namespace

void HipsSc::onCollisionEnter(const physics::Collision& collision) {
  auto* n = gameObject().getComponentInParent<MinionSc>();
  GameObject* y = collision.gameObject.get();
  if (!n || !y) return;
  Transform& yRoot = y->transform().root();
  // Touching another minion or the hero rig is never a crash.
  if (nameHas(yRoot, "Minion") || nameHas(yRoot, "Paren")) return;
  const bool inCorridor = landing::inLandingCorridor(transform().position());
  if (!n->ismain) {
    // Only a thrown minion crashes: one still hanging in the chain drags its
    // feet over the launch ground at the bottom of every swing.
    if (!inCorridor && n->flying) n->dead = true;
    return;
  }
  if (n->dead) return;
  if (inCorridor && !nameHas(yRoot, "Castle")) return;
  n->dead = true;
  if (ManSc* hero = currentHero(*this))
    hero->Ouch(n->transform(), yRoot.gameObject().compareTag("Castle"));
}

}  // namespace cf::game
