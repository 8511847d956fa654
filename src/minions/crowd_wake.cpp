#include "minions/crowd_wake.h"

#include <algorithm>
#include <limits>

#include "flow/game_manager.h"
#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigid_body.h"

namespace cf::game {

namespace {

bool walking(const MinionSc& m) { return m.myAni && m.myAni->enabled(); }

constexpr float kMiddle = 0.8f;  // a standing minion's middle above its root (world units)

// Its rag doll is posed, not simulated: walking, or swimming.
bool resting(const MinionSc& m) {
  const physics::RigidBody* body = m.bodyRootRig();
  return body && body->isKinematic();
}

// Only kinematic parts leave; a part made dynamic takes itself back in.
void placeParts(MinionSc& m, bool in) {
  physics::RigidBody* own = m.gameObject().getComponent<physics::RigidBody>();
  for (auto& body : m.rigs)
    if (body && body.get() != own && (body->isKinematic() || in)) body->setSimulated(in);
}

}  // namespace

void CrowdWake::join(MinionSc& minion) { crowd_.push_back({Ref<MinionSc>(minion), true}); }

bool CrowdWake::partsIn(const MinionSc& minion) {
  physics::RigidBody* own = minion.gameObject().getComponent<physics::RigidBody>();
  for (auto& body : minion.rigs)
    if (body && body.get() != own) return body->simulated();
  return true;
}

ManSc* CrowdWake::hero() {
  auto* gm = gameObject().getComponent<GameManager>();
  GameObject* rig = gm ? gm->newpar.get() : nullptr;
  if (heroRig_.get() != rig || (rig && !hero_)) {
    heroRig_ = rig;
    hero_ = rig ? rig->getComponentInChildren<ManSc>() : nullptr;
  }
  return hero_.get();
}

// The hero's hands and head, and the body root of every loose minion.
void CrowdWake::gatherLoose() {
  loose_.clear();
  if (ManSc* h = hero()) {
    for (auto& hand : h->Hands)
      if (hand) loose_.push_back(hand->position());
    if (h->head) loose_.push_back(h->head->position());
  }
  for (const Member& m : crowd_)
    if (m.minion && !resting(*m.minion))
      if (Transform* body = m.minion->bodyRoot()) loose_.push_back(body->position());
}

void CrowdWake::fixedUpdate() {
  std::erase_if(crowd_, [](const Member& m) { return !m.minion; });
  gatherLoose();
  const float wake2 = wakeDistance * wakeDistance, sleep2 = sleepDistance * sleepDistance;
  for (Member& m : crowd_) {
    MinionSc& minion = *m.minion;
    if (!resting(minion)) {
      m.partsIn = true;  // a simulated rag doll has every part in
      continue;
    }
    Transform* body = minion.bodyRoot();
    const Vec3 middle = walking(minion) || !body ? minion.transform().position() + Vec3(0, kMiddle, 0) : body->position();
    float nearest = std::numeric_limits<float>::max();
    for (const Vec3& p : loose_) nearest = std::min(nearest, glm::dot(p - middle, p - middle));
    const bool in = m.partsIn ? nearest <= sleep2 : nearest < wake2;
    if (in == m.partsIn) continue;
    m.partsIn = in;
    placeParts(minion, in);
  }
}

}  // namespace cf::game
