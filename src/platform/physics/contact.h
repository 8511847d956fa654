// What the world reports about touching shapes after a step.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/handle.h"

namespace cf::physics {

// One shape of one body.
struct ShapeRef {
  BodyId body;
  std::uint32_t shape = 0;  // index in the body's shape list
  friend bool operator==(const ShapeRef&, const ShapeRef&) = default;
};

struct ContactPoint {
  glm::vec3 point{0.0f};     // world point on the surface of b, the shape that a touched
  glm::vec3 pointOnA{0.0f};  // the matching point on a's own surface
  glm::vec3 normal{0.0f};    // unit, pointing from b towards a
  float separation = 0;      // negative while the shapes overlap
};

enum class ContactKind {
  TriggerEnter,    // a and b began to overlap; one of them is a trigger
  TriggerExit,     // they stopped overlapping (not sent when one was removed)
  CollisionEnter,  // solid contact began; points are filled
};

struct ContactEvent {
  ContactKind kind = ContactKind::CollisionEnter;
  ShapeRef a, b;
  std::vector<ContactPoint> points;
};

}  // namespace cf::physics
