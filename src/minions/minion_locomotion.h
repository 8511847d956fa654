// The minion's walk controller: turns toward the wished direction, checks the
// ground under it and feeds the animator ("Forward", "Turn", "Crouch",
// "OnGround", "Jump", "JumpLeg"). The navigation agent carries the position;
// this controller owns the heading and the gait.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::anim {
class Animator;
}
namespace cf::nav {
class NavMeshAgent;
}

namespace cf::game {

class MinionAI;

class MinionLocomotion : public BehaviourOf<MinionLocomotion> {
 public:

  // One frame of walking: `move` in world axes (its length is capped at 1).
  // crouch and jump are accepted for the common controller's signature; the
  // crowd never asks for them.
  void Move(const Vec3& move, bool crouch, bool jump);

  // Tuning (scene data).
  float movingTurnSpeed = 360;      // degrees per second at full forward
  float stationaryTurnSpeed = 180;  // degrees per second standing
  float jumpPower = 12;             // units per second upward
  float gravityMultiplier = 2;
  float runCycleLegOffset = 0.2f;   // phase of the leading leg
  float moveSpeedMultiplier = 1;
  float animSpeedMultiplier = 1;
  float groundCheckDistance = 0.1f;  // world units below the feet

  // State of the last Move.
  bool isGrounded = true;
  float forwardAmount = 0;
  float turnAmount = 0;
  float verticalSpeed = 0;  // units per second while airborne
  Ref<MinionAI> ai;
  Ref<nav::NavMeshAgent> agent;  // found on first use, like ai

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("movingTurnSpeed", movingTurnSpeed);
    v.visit("stationaryTurnSpeed", stationaryTurnSpeed);
    v.visit("jumpPower", jumpPower);
    v.visit("gravityMultiplier", gravityMultiplier);
    v.visit("runCycleLegOffset", runCycleLegOffset);
    v.visit("moveSpeedMultiplier", moveSpeedMultiplier);
    v.visit("animSpeedMultiplier", animSpeedMultiplier);
    v.visit("groundCheckDistance", groundCheckDistance);
    v.visit("isGrounded", isGrounded);
    v.visit("forwardAmount", forwardAmount);
    v.visit("turnAmount", turnAmount);
    v.visit("verticalSpeed", verticalSpeed);
    v.visit("ai", ai);
    v.visit("agent", agent);
  }

  // The gait rule: run near the AI's target, stroll elsewhere.
  static float forwardFor(float distanceToTarget);

 private:
  void checkGround();
  // Ground within the probe's reach: read from the agent's place on the
  // navigation mesh, by a ray only when the minion is off the mesh.
  bool groundBelow();
  void updateAnimator(anim::Animator& animator);
};

}  // namespace cf::game
