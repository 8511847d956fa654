// Joints between two bodies, or between a body and the world. Frames are taken
// from the bodies' poses when the joint is made: that relative pose is the rest.
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/handle.h"

namespace cf::physics {

// Holds `connected` where it is relative to `body`. A null `connected` fixes
// `body` to the world.
struct FixedJointDef {
  BodyId body;
  BodyId connected;
  int solverIterations = 30;  // chains stay stiff only with many [Limit: >= 1]
};

// A ball joint with twist and swing limits, for rag-doll limbs. `axis` is the
// twist axis and `swingAxis` the first swing axis, both in `body`'s own frame.
// Angles are degrees.
struct CharacterJointDef {
  BodyId body;
  BodyId connected;        // usually the parent bone; null fixes to the world
  glm::vec3 anchor{0.0f};  // joint point in `body`'s own frame
  glm::vec3 axis{1, 0, 0};
  glm::vec3 swingAxis{0, 1, 0};
  float lowTwist = -20.0f;    // [Limit: -180..0]
  float highTwist = 70.0f;    // [Limit: 0..180]
  float swing1 = 40.0f;       // about swingAxis [Limit: 0..175]
  float swing2 = 40.0f;       // about axis x swingAxis [Limit: 0..85]
  int solverIterations = 20;  // [Limit: >= 1]
};

}  // namespace cf::physics
