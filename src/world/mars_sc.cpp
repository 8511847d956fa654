/*
 * Sets the object's constant force once at start from four random draws; a missing force component
 * asserts in debug builds and is otherwise skipped.
 */
#include "world/mars_sc.h"

#include <cassert>

#include "platform/core/world.h"
#include "platform/physics/constant_force.h"

namespace cf::game {

void MarsSc::start() {
  auto* drift = gameObject().getComponent<physics::ConstantForce>();
  assert(drift && "a planet needs a constant force on its object");
  if (!drift) return;
  Random& rng = world().random();
  const float a = rng.range(-kMaxTorque, kMaxTorque);
  const float b = rng.range(-kMaxTorque, kMaxTorque);
  const float c = rng.range(-kMaxTorque, kMaxTorque);
  drift->relativeTorque = {a, b, c};
  // The draw is signed: -0.1 reverses the down vector and pushes upwards.
  drift->force = Vec3(0, -1, 0) * rng.range(-kMaxPush, kMaxPush);
}

}  // namespace cf::game
