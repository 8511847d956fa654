#include "scenes/world_scenery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/render/mesh_shapes.h"
#include "platform/render/particle_system.h"
#include "scenes/launch_site.h"
#include "scenes/scene_kit.h"
#include "world/ripple_ring.h"

namespace cf::scenes {

namespace {

using render::Primitive;
using render::Shading;

constexpr float kFoamY = kWaterY + 0.12f;  // just over the swells' mean
constexpr Color kFoam{1, 1, 1, 0.55f};
constexpr Color kFoamEdge{1, 1, 1, 0.85f};

// A ring of unit radius, one for every ripple; RippleRing scales it.
const render::MeshRef& ringMesh() {
  static const render::MeshRef mesh = std::make_shared<const render::Mesh>(render::makeTorus(1.0f, 0.06f, 32, 6));
  return mesh;
}

// A thick ring of unit radius: foam hugging whatever stands in the water.
const render::MeshRef& foamRingMesh() {
  static const render::MeshRef mesh = std::make_shared<const render::Mesh>(render::makeTorus(1.0f, 0.18f, 28, 6));
  return mesh;
}

GameObject& ripple(Scene& s, Transform& parent, const render::MeshRef& mesh, float delay, float seconds, float from,
                   float to, float period) {
  GameObject& o = s.createObject("Ripple", &parent);
  o.addComponent<render::MeshRenderer>(mesh, Color(1, 1, 1, 0.8f), Shading::Unlit);
  auto& r = o.addComponent<game::RippleRing>();
  r.surfaceY = kFoamY;
  r.delay = delay;
  r.seconds = seconds;
  r.startRadius = from;
  r.endRadius = to;
  r.period = period;
  return o;
}

// Shapes a world stands out by, set on both banks of the launch site, clear of
// the crowd and the trees.
struct Feature {
  Primitive primitive;
  Vec3 scale;
  Color color;
  Shading shading = Shading::Lit;
  Vec3 offset{0};  // from the foot, for a second part
  Primitive topPrimitive = Primitive::Sphere;
  Vec3 topScale{0};
  Color topColor;
  Shading topShading = Shading::Lit;
};

Feature featureOf(int k) {
  switch (k) {
    case 0: return {Primitive::Cylinder, {0.08f, 0.35f, 0.08f}, rgb(70, 150, 60), Shading::Lit, {0, 0.75f, 0}, Primitive::Sphere, Vec3(0.45f), rgb(250, 230, 80)};       // flowers
    case 1: return {Primitive::Capsule, {0.7f, 1.6f, 0.7f}, rgb(70, 150, 80), Shading::Lit, {0.55f, 1.6f, 0}, Primitive::Capsule, {0.4f, 0.6f, 0.4f}, rgb(80, 165, 90)};  // cacti
    case 2: return {Primitive::Cylinder, {0.3f, 0.4f, 0.3f}, rgb(240, 230, 210), Shading::Lit, {0, 0.8f, 0}, Primitive::Sphere, {1.3f, 0.6f, 1.3f}, rgb(220, 70, 50)};   // mushrooms
    case 3: return {Primitive::Sphere, Vec3(1.3f), rgb(250, 252, 255), Shading::Lit, {0, 1.2f, 0}, Primitive::Sphere, Vec3(0.85f), rgb(250, 252, 255)};                  // snowmen
    case 4: return {Primitive::Box, {0.25f, 2.8f, 0.25f}, rgb(40, 60, 50), Shading::Lit, {0, 2.4f, 0}, Primitive::Sphere, {1.6f, 2.2f, 1.6f}, rgb(20, 60, 40)};       // dark pines
    case 5: return {Primitive::Cylinder, {0.25f, 2.2f, 0.25f}, rgb(170, 120, 70), Shading::Lit, {0, 4.4f, 0}, Primitive::Sphere, {2.6f, 0.5f, 2.6f}, rgb(40, 170, 90)}; // palms
    case 6: return {Primitive::Cylinder, {0.08f, 1.0f, 0.08f}, rgb(255, 255, 255), Shading::Lit, {0, 2.1f, 0}, Primitive::Sphere, {1.1f, 1.1f, 0.3f}, rgb(255, 90, 170)}; // lollipops
    case 7: return {Primitive::Sphere, {1.4f, 0.9f, 1.2f}, rgb(50, 40, 40), Shading::Lit, {0, 0.35f, 0}, Primitive::Sphere, {0.9f, 0.3f, 0.8f}, rgb(255, 110, 30), Shading::Unlit};  // glowing lava rocks
    default: return {Primitive::Box, {0.5f, 2.6f, 0.5f}, rgb(120, 240, 250), Shading::Lit, {0.4f, 0.9f, 0}, Primitive::Box, {0.35f, 1.6f, 0.35f}, rgb(250, 140, 250)}; // crystals
  }
}

void feature(Scene& s, Transform& parent, const Feature& f, const Vec3& at, float size, float yaw) {
  GameObject& g = group(s, &parent, "Feature", at);
  g.transform().setLocalEulerAngles({0, yaw, 0});
  g.transform().setLocalScale(Vec3(size));
  shape(s, &g.transform(), {"Foot", f.primitive, {0, f.scale.y * 0.5f, 0}, f.scale, {}, f.color, f.shading});
  if (f.topScale.x > 0) {
    const Vec3 tilt = f.topPrimitive == Primitive::Box ? Vec3(0, 0, 20) : Vec3(0);  // crystals lean
    shape(s, &g.transform(), {"Top", f.topPrimitive, f.offset, f.topScale, tilt, f.topColor, f.topShading});
  }
}

}  // namespace

void buildWorldScenery(Scene& s, Transform& terrain, int k) {
  const Feature f = featureOf(k);
  // Two loose rows on each side of the launch site, between the trees and the
  // crowd, and a few on the shore corners.
  for (int i = 0; i < 14; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float z = -48 + (i / 2) * 9.0f + (i % 3) * 1.7f;
    const float x = side * (16.5f + std::fmod(i * 2.3f, 3.0f));
    feature(s, terrain, f, {x, kGroundY, z}, 0.8f + 0.15f * (i % 4), i * 47.0f);
  }
  // Foam round the rocks the terrain sets in the water.
  const render::MeshRef& foam = foamRingMesh();
  for (Transform* child : terrain.children()) {
    if (child->gameObject().name() != "Rock") continue;
    const Vec3 p = child->position();
    GameObject& ring = s.createObject("RockFoam", &terrain);
    ring.transform().setPosition({p.x, kFoamY, p.z});
    ring.transform().setLocalScale({2.4f, 0.3f, 2.9f});
    ring.addComponent<render::MeshRenderer>(foam, kFoam, Shading::Unlit);
  }
}

void buildShoreFoam(Scene& s) {
  GameObject& shore = group(s, nullptr, "ShoreFoam", {0, kFoamY, 16.4f});
  // Overlapping flat lumps, staggered, so the line is not ruled straight.
  for (int i = 0; i < 26; ++i) {
    const float x = -50 + i * 4.0f;
    const float dz = std::sin(i * 1.9f) * 0.35f;
    shape(s, &shore.transform(), {"Foam", Primitive::Sphere, {x, 0, dz}, {5.2f, 0.08f, 1.1f + 0.3f * std::sin(i * 0.7f)}, {}, kFoam, Shading::Unlit});
  }
}

void decorateSplash(Scene& s, GameObject& splash) {
  // Droplets thrown up (the copy's local +z points up) and falling back. They
  // top out about 1.5 over the water: the landing camera can be as low as 1.8,
  // and droplets that reached it filled the view as big soft blots.
  GameObject& drops = s.createObject("Droplets", &splash.transform());
  render::ParticleSettings p = oneBurst(36, rgb(255, 255, 255), rgb(190, 230, 255), 1.5f);
  p.lifetime = {0.5f, 0.9f};
  p.speed = {3.5f, 6.5f};
  p.size = {0.14f, 0.3f};
  p.gravityModifier = 1.4f;
  p.coneAngle = 38;
  p.radius = 0.3f;
  p.space = render::SimulationSpace::World;
  p.colorOverLifeEnd = rgb(255, 255, 255, 0);
  drops.addComponent<render::ParticleSystem>(p);
  const render::MeshRef& ring = ringMesh();
  ripple(s, splash.transform(), ring, 0.0f, 1.3f, 0.5f, 4.0f, 0);
  ripple(s, splash.transform(), ring, 0.25f, 1.5f, 0.4f, 5.5f, 0);
  ripple(s, splash.transform(), ring, 0.55f, 1.7f, 0.3f, 7.0f, 0);
}

void addStandingFoam(Scene& s, Transform& standing, float radius) {
  const render::MeshRef& ring = ringMesh();
  for (float delay : {0.0f, 1.1f}) {
    auto& r = *ripple(s, standing, ring, delay, 2.2f, radius, radius * 1.8f, 2.2f).getComponent<game::RippleRing>();
    r.alpha = 0.45f;
  }
}

void addFloatingFoam(Scene& s, Transform& floating, float originAboveWater, float length, float width, bool rings) {
  const Vec3 scale = glm::max(floating.lossyScale(), Vec3(1e-4f));
  const float y = (kFoamY - kWaterY - originAboveWater) / scale.y;
  GameObject& collar = s.createObject("Foam", &floating);
  collar.transform().setLocalPosition({0, y, 0});
  collar.transform().setLocalScale(Vec3(length, 0.08f, width) / scale);
  collar.addComponent<render::MeshRenderer>(Primitive::Sphere, kFoam, Shading::Unlit);
  // A bright edge where the water meets it: the pale collar alone read as a
  // flat disc on the sea.
  GameObject& edge = s.createObject("FoamEdge", &floating);
  edge.transform().setLocalPosition({0, y, 0});
  edge.transform().setLocalScale(Vec3(0.32f * length, 0.5f, 0.32f * width) / scale);
  edge.addComponent<render::MeshRenderer>(foamRingMesh(), kFoamEdge, Shading::Unlit);
  if (!rings) return;
  const float radius = 0.5f * std::max(length, width);
  addStandingFoam(s, floating, radius);
}

render::ParticleSystem& addPadBurst(Scene& s, GameObject& trampoline, const Color& pad) {
  // Sparks thrown up off the pad (the object's +z turned up), in the pad's
  // colour gone light, and a ring spreading flat on the pad's face.
  GameObject& b = s.createObject("PadBurst", &trampoline.transform());
  b.transform().setLocalPosition({0, 0.2f, 0});
  b.transform().setLocalEulerAngles({-90, 0, 0});
  const Color light = Color(0.5f + pad.r * 0.5f, 0.5f + pad.g * 0.5f, 0.5f + pad.b * 0.5f, 1);
  render::ParticleSettings sparks = oneBurst(18, Color(1, 1, 1, 1), light, 0.4f);
  sparks.playOnAwake = false;
  sparks.look = render::ParticleLook::Spark;
  sparks.lifetime = {0.35f, 0.55f};
  sparks.speed = {6, 11};
  sparks.damping = 2.5f;
  sparks.coneAngle = 55;
  sparks.radius = 1.2f;
  sparks.size = {0.45f, 0.7f};
  sparks.sizeOverLifeEnd = 0.1f;
  sparks.colorOverLifeEnd = Color(1, 1, 1, 0.6f);
  sparks.space = render::SimulationSpace::World;
  auto& system = b.addComponent<render::ParticleSystem>(sparks);
  render::ParticleSettings wave = onePulse({render::ParticleLook::Ring, 7, 0.32f, 0.3f, 1, Color(1, 1, 1, 1), Color(1, 1, 1, 0)});
  wave.playOnAwake = false;
  s.createObject("PadRing", &b.transform()).addComponent<render::ParticleSystem>(wave);
  return system;
}

void addSwimmerRings(Scene& s, Transform& swimmerSkin) {
  const render::MeshRef& ring = ringMesh();
  for (float delay : {0.0f, 0.9f}) {
    auto& r = *ripple(s, swimmerSkin, ring, delay, 1.6f, 0.6f, 2.2f, 1.8f).getComponent<game::RippleRing>();
    r.alpha = 0.55f;
    r.whileParentDrawn = true;
  }
}

}  // namespace cf::scenes
