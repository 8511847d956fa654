// Small helpers for building scene data out of primitive shapes.
#pragma once

#include <string>

#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_sim.h"
#include "platform/render/stock_meshes.h"

namespace cf::scenes {

struct ShapeDef {
  std::string name;
  render::Primitive primitive = render::Primitive::Box;
  Vec3 position{0};     // local to the parent
  Vec3 scale{1};
  Vec3 euler{0};        // degrees
  Color color = Color::white();
  render::Shading shading = render::Shading::Lit;
  bool solid = false;   // adds a static collider matching the shape
};

// A shape object under `parent` (a root when null).
GameObject& shape(Scene& scene, Transform* parent, const ShapeDef& def);

// An empty object at a local position.
GameObject& group(Scene& scene, Transform* parent, std::string name, const Vec3& position = Vec3(0));

Color rgb(int r, int g, int b, int a = 255);

// Particles that come out all at once and do not repeat: `count` of them at the
// start of a `seconds`-long cycle, each a mix of colours a and b.
render::ParticleSettings oneBurst(int count, const Color& a, const Color& b, float seconds);

// Confetti of four bright colours on `holder`: `base` (its emission rate and
// bursts shared out) for each colour, the first on the holder, the others on
// children, so play() with children sets off all four. One system mixing two
// colours at random comes out in greys and mauves between them.
void addConfetti(Scene& scene, GameObject& holder, const render::ParticleSettings& base);

// One still particle of `look` that lives `seconds`, grows from `fromShare`
// of `size` to `toShare` of it, its `color` tinted towards `endTint` (a
// multiplier, as colour over life is), left where it was emitted: a flash or
// a spreading ring.
struct Pulse {
  render::ParticleLook look;
  float size, seconds, fromShare, toShare;
  Color color, endTint;
};
render::ParticleSettings onePulse(const Pulse& pulse);

}  // namespace cf::scenes
