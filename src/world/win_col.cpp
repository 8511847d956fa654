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
  // A minion that already won (and died) here stays on the castle, dancing:
  // its later contacts must not end the attempts that follow.
  if (w->dead) return;
  doonce = false;
  if (Transform* parent = transform().parent())
    if (Transform* confetti = parent->find("ConfettiExplosion")) {
      confetti->gameObject().setActive(true);
      if (auto* ps = confetti->gameObject().getComponent<render::ParticleSystem>()) ps->play();
    }
  if (auto* gm = scene().findObjectOfType<GameManager>()) gm->castle = true;
  const Vec3 at = collision.contacts.empty() ? bone->transform().position() : collision.contacts[0].point;
  w->call("Die");  // by name: the crowd feature owns Die
  w->Dance(at);
}

}  // namespace cf::game
