// Collision shapes of a body, in the body's own frame. Sizes are world units
// (the caller has already applied its object's scale).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cf::physics {

enum class ShapeKind {
  Box,      // halfExtents
  Sphere,   // radius
  Capsule,  // radius, height (end to end, caps included), axis
  Plane,    // infinite plane through `center` with normal `rotation * +y`; static bodies only
};

struct ShapeDef {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};  // [Limit: > 0 each]
  float radius = 0.5f;          // [Limit: > 0]
  float height = 2.0f;          // [Limit: >= 2 * radius; less is raised to it]
  int axis = 1;                 // capsule axis: 0 x, 1 y, 2 z
  glm::vec3 center{0.0f};       // offset from the body origin
  glm::quat rotation{1, 0, 0, 0};
  std::uint32_t userData = 0;  // the caller's id for this shape, echoed in contacts
};

// Shape values clamped to what Bullet can hold; reports the first bad field in `error`.
ShapeDef sanitized(const ShapeDef& shape, const char** error = nullptr);

}  // namespace cf::physics
