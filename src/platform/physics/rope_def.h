// A particle rope: a chain of point masses along a polyline, simulated as a
// Bullet soft body. Units: world units, kilograms.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace cf::physics {

enum class RopeEnd { First, Last };

struct RopeDef {
  std::vector<glm::vec3> points;  // world points, in order [Limit: at least 2 distinct]
  float resolution = 2.0f;        // particles per world unit [Limit: > 0]
  float radius = 0.05f;           // for drawing and collisions [Limit: > 0]
  float massPerLength = 0.05f;    // kg per world unit [Limit: > 0]
  int iterations = 40;            // position-solver passes per step [Limit: >= 1]
  float damping = 0.002f;         // fraction of particle speed lost per step [Limit: 0..1]
  bool collides = false;          // rope against solid bodies (costly; off for hanging ropes)
};

}  // namespace cf::physics
