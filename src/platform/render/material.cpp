/*
 * Creates shared materials and evaluates the sky gradient on the CPU, blending from the horizon
 * colour towards the top or bottom one.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <cmath>

namespace cf::render {
namespace {

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

MaterialRef makeMaterial(const Color& color, Shading shading, std::string name) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->shading = shading;
  m->color = color;
  return m;
}

MaterialRef makeSkyMaterial(const SkyGradient& sky, std::string name) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->shading = Shading::Sky;
  m->sky = sky;
  return m;
}

// The sky shader computes the same blend per pixel.
Color skyColor(const SkyGradient& sky, const Vec3& direction) {
  // Rounding can push a unit vector's y slightly past 1, which would carry the blend beyond the
  // end colours.
  const float y = std::clamp(direction.y, -1.0f, 1.0f);
  // An exponent of 0 would make pow give 1 even at the horizon.
  const float e = std::max(sky.exponent, 1e-3f);
  if (y >= 0) return mix(sky.horizon, sky.top, std::pow(y, e));
  // The sign is flipped because pow of a negative base with a fractional exponent is NaN. With y =
  // -0.5 and exponent 2 the blend is 0.25.
  return mix(sky.horizon, sky.bottom, std::pow(-y, e));
}

}  // namespace cf::render
