// RGBA colour, four floats from 0 to 1.
#pragma once

#include "platform/core/math.h"

namespace cf {

struct Color {
  // A default colour is opaque white, the same as white().
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // The colour channels are 0 too, so halfway from this to white is (0.5, 0.5, 0.5, 0.5), a
  // half-transparent grey.
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  Vec4 vec() const { return {r, g, b, a}; }
  friend bool operator==(const Color&, const Color&) = default;
};

Color lerp(const Color& a, const Color& b, float t);

}  // namespace cf
