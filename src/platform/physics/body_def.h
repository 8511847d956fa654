// Settings of a rigid body, given at creation and changeable later through the
// world. Units: kilograms, seconds, world units; drags in 1/s.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/shape.h"

namespace cf::physics {

enum class MotionType {
  Static,     // never moves by itself; moved only by teleporting
  Kinematic,  // follows poses set from outside; pushes dynamic bodies, is not pushed
  Dynamic,    // integrated under forces, gravity, contacts and joints
};

// Per-axis locks, world axes.
struct Axes {
  bool x = false, y = false, z = false;
  static constexpr Axes all() { return {true, true, true}; }
  static constexpr Axes none() { return {}; }
  friend bool operator==(const Axes&, const Axes&) = default;
};

struct BodyDef {
  MotionType motion = MotionType::Dynamic;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  std::vector<ShapeDef> shapes;  // may be empty: the body then touches nothing
  float mass = 1.0f;             // kg, used while dynamic [Limit: > 0]
  float drag = 0.0f;             // v <- v / (1 + drag * dt) each step [Limit: >= 0]
  float angularDrag = 0.05f;     // same for the angular velocity [Limit: >= 0]
  bool useGravity = true;
  bool trigger = false;  // reports overlaps, pushes nothing
  int layer = 0;         // [Limit: 0..31]
  Axes freezePosition;
  Axes freezeRotation;
  float friction = 0.6f;       // combined by product with the other body's
  float restitution = 0.0f;    // combined by product
  bool enabled = true;         // in the simulation
  std::uint64_t userData = 0;  // the caller's id for this body
};

}  // namespace cf::physics
