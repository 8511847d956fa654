#include "world/landing_contact.h"

#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace cf::game {

MinionSc* ragdollMinionOf(physics::Collider& bone) {
  if (bone.gameObject().name().find("mixamo") == std::string::npos) return nullptr;
  physics::RigidBody* body = bone.attachedRigidbody();
  if (!body || body->isKinematic()) return nullptr;
  // The minion root carries the animator; minions sit under a shared parent,
  // so the root is the nearest MinionSc above the bone, not the scene root.
  auto* minion = bone.gameObject().getComponentInParent<MinionSc>();
  if (!minion) return nullptr;
  auto* animator = minion->gameObject().getComponent<anim::Animator>();
  if (!animator || animator->enabled()) return nullptr;
  return minion;
}

}  // namespace cf::game
