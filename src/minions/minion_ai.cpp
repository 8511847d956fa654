#include "minions/minion_ai.h"

#include "minions/minion_locomotion.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace cf::game {

namespace {

// The agent's destination is snapped to the mesh; closer than this it is the same.
constexpr float kSameDestination = 0.01f;

bool sameSpot(const Vec3& a, const Vec3& b) {
  return std::abs(a.x - b.x) < kSameDestination && std::abs(a.z - b.z) < kSameDestination;
}

}  // namespace

const MethodTable<MinionAI>& MinionAI::methods() {
  static const MethodTable<MinionAI> t = MethodTable<MinionAI>().add("NewDes", &MinionAI::NewDes);
  return t;
}

void MinionAI::awake() {
  character = gameObject().getComponent<MinionLocomotion>();
  agent = gameObject().getComponent<nav::NavMeshAgent>();
  animator = gameObject().getComponent<anim::Animator>();
  // The agent carries the minion; the walk controller turns it.
  if (agent) {
    agent->updatePosition = true;
    agent->updateRotation = false;
  }
  oPos = transform().position();
  NewDes();
}

void MinionAI::NewDes() {
  Random& rng = world().random();
  cancelInvoke("NewDes");
  invoke("NewDes", rng.range(5.0f, 15.0f));
  const float y = transform().position().y;
  if (rng.value() < 0.75f) {
    const float x = rng.range(-20.0f, 20.0f);
    dest = {x, y, rng.range(-50.0f, 10.0f)};
  } else {
    const float x = rng.range(-10.0f, 10.0f);
    dest = {x, y, rng.range(-10.0f, 10.0f)};
  }
}

// Head for the hero at the normal playback speed; run when he is near and
// free, otherwise wander slowly (or stand while halted); then walk the agent's wish.
// The destination is decided first and given to the agent once, so a
// wandering minion does not replan twice a frame.
void MinionAI::update() {
  if (!target || !agent || !agent->isActiveAndEnabled()) return;
  Vec3 destination = target->position() - Vec3(0, 0, 0.5f);
  if (animator) animator->setSpeed(1);
  const float d = glm::distance(target->position(), transform().position());
  const bool heroTaken = target->root().gameObject().compareTag("Connected");
  if (d <= kRunRange && !heroTaken) {
    agent->speed = kRunSpeed;
  } else {
    agent->speed = kWanderSpeed;
    destination = dest;
    if (halt) agent->speed = 0;
    if (d > kRunRange) halt = false;
  }
  if (!agent->hasPath() || !sameSpot(agent->destination(), destination)) agent->setDestination(destination);
  if (!character) return;
  if (agent->remainingDistance() > agent->stoppingDistance) {
    character->Move(agent->desiredVelocity(), false, false);
  } else {
    NewDes();
    character->Move(target->position(), false, false);
  }
}

}  // namespace cf::game
