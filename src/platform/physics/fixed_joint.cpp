/*
 * Makes a fixed joint from the two bodies and an iteration count, which the setter keeps at 1 or
 * more and which reaches the world when create runs.
 */
#include "platform/physics/fixed_joint.h"

#include <algorithm>

#include "platform/physics/physics_world.h"

namespace cf::physics {

void FixedJoint::setSolverIterations(int n) { iterations_ = std::max(1, n); }

JointId FixedJoint::create(PhysicsWorld& w, BodyId body, BodyId connected) {
  FixedJointDef d;
  d.body = body;
  d.connected = connected;
  d.solverIterations = iterations_;
  return w.createFixedJoint(d);
}

void FixedJoint::fields(FieldVisitor& v) {
  Joint::fields(v);
  v.visit("solverIterations", iterations_);
}

}  // namespace cf::physics
