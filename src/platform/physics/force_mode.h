// How a force or torque given to a body is turned into a change of velocity.
#pragma once

namespace cf::physics {

enum class ForceMode {
  Force,           // newtons over the next step: dv = F * dt / m
  Impulse,         // newton-seconds, at once: dv = F / m
  VelocityChange,  // m/s, at once, mass ignored: dv = F
  Acceleration,    // m/s^2 over the next step, mass ignored: dv = F * dt
};

}  // namespace cf::physics
