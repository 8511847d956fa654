#include "minions/minion_locomotion.h"

#include <algorithm>
#include <cmath>

#include "minions/minion_ai.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics_system.h"

namespace cf::game {

namespace {

constexpr std::uint32_t kGroundLayers = 1u << 0;  // the launch site and props
constexpr float kProbeLift = 0.1f;                // the probe starts this far above the feet
constexpr float kDamp = 0.1f;                     // seconds over which Forward and Turn follow

}  // namespace

float MinionLocomotion::forwardFor(float distanceToTarget) {
  return distanceToTarget <= MinionAI::kRunRange ? 1.0f : 0.25f;
}

bool MinionLocomotion::groundBelow() {
  if (!agent) agent = gameObject().getComponent<nav::NavMeshAgent>();
  const Vec3 feet = transform().position();
  if (agent && agent->isOnNavMesh()) {
    // The mesh surface stands for the ground the ray would find.
    const float above = feet.y - agent->nextPosition().y;
    return above >= -kProbeLift && above <= groundCheckDistance;
  }
  const Vec3 from = feet + Vec3(0, kProbeLift, 0);
  return physics::PhysicsSystem::of(world())
      .raycast(from, -kUp, kProbeLift + groundCheckDistance, kGroundLayers)
      .has_value();
}

void MinionLocomotion::checkGround() {
  const float dt = world().time().deltaTime;
  if (groundBelow()) {
    isGrounded = true;
    verticalSpeed = 0;
  } else {
    // Off the ground the fall speeds up by the multiplied gravity (the agent
    // puts the feet back on the mesh; only the animation sees the fall).
    isGrounded = false;
    verticalSpeed += physics::PhysicsSystem::of(world()).gravity().y * gravityMultiplier * dt;
  }
}

// 1. Cap the wish at length 1 and take it into the minion's frame.
// 2. Ground check.
// 3. Turn and forward amounts; the gait rule replaces the forward part.
// 4. Extra turning, faster when moving.
// 5. Feed the animator.
void MinionLocomotion::Move(const Vec3& move, bool crouch, bool jump) {
  (void)crouch;
  Vec3 wish = move;
  if (glm::length(wish) > 1) wish = glm::normalize(wish);
  const Vec3 local = transform().inverseTransformDirection(wish);
  checkGround();
  if (jump && isGrounded) {
    isGrounded = false;
    verticalSpeed = jumpPower;
  }
  turnAmount = std::atan2(local.x, local.z);
  if (!ai) ai = gameObject().getComponent<MinionAI>();
  const float toTarget = ai && ai->target ? glm::distance(ai->target->position(), transform().position()) : 1e9f;
  forwardAmount = forwardFor(toTarget);
  const float dt = world().time().deltaTime;
  // As the common controller: the turn amount (radians) times a rate that
  // grows with the forward part of the wish.
  const float turnSpeed = stationaryTurnSpeed + (movingTurnSpeed - stationaryTurnSpeed) * std::clamp(local.z, 0.0f, 1.0f);
  transform().rotate({0, turnAmount * turnSpeed * dt, 0});
  if (auto* a = gameObject().getComponent<anim::Animator>()) {
    if (glm::length(wish) < 1e-3f) turnAmount = 0;
    updateAnimator(*a);
    a->setSpeed(isGrounded && glm::length(wish) > 0 ? animSpeedMultiplier : 1);
  }
}

void MinionLocomotion::updateAnimator(anim::Animator& a) {
  const float dt = world().time().deltaTime;
  a.setFloat("Forward", forwardAmount, kDamp, dt);
  a.setFloat("Turn", turnAmount, kDamp, dt);
  a.setBool("Crouch", false);
  a.setBool("OnGround", isGrounded);
  if (!isGrounded) a.setFloat("Jump", verticalSpeed);
  // The leading leg for a jump, from the run cycle's phase.
  const float phase = std::fmod(a.stateTime() + runCycleLegOffset, 1.0f);
  const float jumpLeg = (phase < 0.5f ? 1.0f : -1.0f) * forwardAmount;
  if (isGrounded) a.setFloat("JumpLeg", jumpLeg);
}

}  // namespace cf::game
