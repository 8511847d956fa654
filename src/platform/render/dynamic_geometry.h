// Geometry rebuilt every frame (trails, rope tubes): world-space triangles
// with a colour per vertex, gathered into one buffer per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace cf::render {

struct ColorVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Color color;
};

struct GeometryBuffer {
  std::vector<ColorVertex> vertices;
  std::vector<uint32_t> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  uint32_t nextIndex() const { return static_cast<uint32_t>(vertices.size()); }
};

}  // namespace cf::render
