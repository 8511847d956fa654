/*
 * Looks the body up again on every step, so one added later is picked up; a missing or kinematic
 * body gets nothing.
 */
#include "platform/physics/constant_force.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"

namespace cf::physics {

void ConstantForce::fixedUpdate() {
  auto* body = gameObject().getComponent<RigidBody>();
  if (!body || body->isKinematic()) return;
  body->addForce(force);
  body->addRelativeForce(relativeForce);
  body->addTorque(torque);
  body->addRelativeTorque(relativeTorque);
}

}  // namespace cf::physics
