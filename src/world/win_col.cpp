#include "world/win_col.h"

#include "flow/game_manager.h"
#include "kit/services.h"
#include "minions/minion_sc.h"
#include "platform/core/scene.h"
#include "platform/physics/collision.h"
#include "platform/render/particle_system.h"
#include "world/landing_value.h"

namespace cf::game {

void WinCol::onCollisionEnter(const physics::Collision& collision) {
  GameObject* bone = collision.gameObject.get();
  if (!bone) return;
  Transform* root = landing::minionRootOf(bone->transform());
  auto* w = root ? root->gameObject().getComponent<MinionSc>() : nullptr;
  if (!w || bone->name().find("mixamo") == std::string::npos || !w->ismain) return;
  // One castle landing per attempt: every bone of the body touches the castle,
  // often several in one step, and each would count and pay again. The attempt
  // is over once the first of them won (Die ends it), or once anything else
  // ended it. The crash detector may mark the minion dead on the same contact
  // first; that must not lose the win, so `dead` is not asked.
  auto* gm = scene().findSingleton<GameManager>();
  if (!gm || gm->gameover) return;
  doonce = false;
  if (Transform* parent = transform().parent())
    if (Transform* confetti = parent->find("ConfettiExplosion")) {
      confetti->gameObject().setActive(true);
      if (auto* ps = confetti->gameObject().getComponent<render::ParticleSystem>()) ps->play();
    }
  gm->castle = true;
  const Vec3 at = collision.contacts.empty() ? bone->transform().position() : collision.contacts[0].point;
  w->call("Die");  // by name: the crowd feature owns Die
  w->Dance(at);
}

}  // namespace cf::game
