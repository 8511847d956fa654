// Seedable random source (xoshiro128**), one per world so runs can be repeated.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace cf {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);

  std::uint32_t nextU32();
  // Uniform float in [0, 1], both ends included.
  float value();
  // Uniform float in [a, b], both ends included.
  float range(float a, float b);
  // Uniform integer in [a, b), the upper bound excluded; a when b <= a.
  int range(int a, int b);
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();

 private:
  std::uint32_t s_[4];
};

}  // namespace cf
