// Materials: how a surface is shaded. Shared by reference, so recolouring a
// material shows on every renderer that uses it; renderers make their own
// instance by default (see MeshRenderer).
#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"

namespace cf::render {

enum class Shading {
  Lit,    // flat colour lit by the directional light and the ambient
  Unlit,  // flat colour as is (effects, glows)
  Sky,    // vertical gradient; only meaningful as the scene's sky material
  Water,  // lit like Lit, with moving waves, the sky's reflection and the sun's glint
  Ground, // lit like Lit, with patches of tint fixed in the world on faces that look up
  Figure, // lit like Lit, with a dark edge round its outline: characters and their rope, so
          // figures that overlap on screen stay apart
};
inline constexpr int kShadingCount = 6;

// Sky colours by view direction: `top` straight up, `horizon` level, `bottom`
// straight down. exponent shapes the blend away from the horizon [> 0];
// above 1 keeps a wider band near the horizon colour.
struct SkyGradient {
  Color top{0.23f, 0.47f, 0.86f, 1};
  Color horizon{0.74f, 0.86f, 0.96f, 1};
  Color bottom{0.55f, 0.66f, 0.76f, 1};
  float exponent = 1.0f;
};

struct Material {
  std::string name;
  Shading shading = Shading::Lit;
  // Alpha below 1 draws the surface blended, after every opaque one.
  Color color = Color::white();
  SkyGradient sky;

  bool transparent() const { return color.a < 0.999f; }
};

using MaterialRef = std::shared_ptr<Material>;

MaterialRef makeMaterial(const Color& color, Shading shading = Shading::Lit,
                         std::string name = {});
MaterialRef makeSkyMaterial(const SkyGradient& sky, std::string name = {});

// Colour of a sky gradient in a unit view direction (y is up).
Color skyColor(const SkyGradient& sky, const Vec3& direction);

}  // namespace cf::render
