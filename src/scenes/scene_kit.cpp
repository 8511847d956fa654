/*
 * Creates scene objects and particle settings from small parts that the scene builders combine.
 * shape() and group() make an object, place it relative to its parent and return it, so that a
 * caller can hang components or children on it. The particle helpers build on one another:
 * onePulse() narrows a oneBurst() to a single still particle, and addConfetti() splits one set of
 * settings into four coloured systems.
 */
#include "scenes/scene_kit.h"

#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace cf::scenes {

GameObject& shape(Scene& scene, Transform* parent, const ShapeDef& def) {
  GameObject& o = scene.createObject(def.name, parent);
  o.transform().setLocalPosition(def.position);
  o.transform().setLocalEulerAngles(def.euler);
  o.transform().setLocalScale(def.scale);
  o.addComponent<render::MeshRenderer>(def.primitive, def.color, def.shading);
  if (def.solid) {
    switch (def.primitive) {
      case render::Primitive::Sphere: o.addComponent<physics::SphereCollider>().setRadius(0.5f); break;
      // Cylinders land here too, so a solid one, such as a castle tower, collides as a box with
      // square corners.
      default: o.addComponent<physics::BoxCollider>().setSize(Vec3(1)); break;
    }
  }
  return o;
}

GameObject& group(Scene& scene, Transform* parent, std::string name, const Vec3& position) {
  GameObject& o = scene.createObject(std::move(name), parent);
  o.transform().setLocalPosition(position);
  return o;
}

render::ParticleSettings oneBurst(int count, const Color& a, const Color& b, float seconds) {
  render::ParticleSettings p;
  p.looping = false;
  p.duration = seconds;
  p.emissionRate = 0;
  p.bursts = {{0, count}};
  p.startColor = a;
  p.startColorAlt = b;
  return p;
}

void addConfetti(Scene& s, GameObject& holder, const render::ParticleSettings& base) {
  const Color shades[4][2] = {{rgb(255, 70, 130), rgb(255, 120, 170)},
                              {rgb(255, 215, 40), rgb(255, 240, 100)},
                              {rgb(50, 165, 255), rgb(100, 205, 255)},
                              {rgb(70, 215, 100), rgb(130, 240, 140)}};
  for (int i = 0; i < 4; ++i) {
    render::ParticleSettings p = base;
    p.startColor = shades[i][0];
    p.startColorAlt = shades[i][1];
    p.emissionRate = base.emissionRate / 4;
    // Rounds up, so a small burst still gives each colour a particle: 120 becomes 30 each, while 1
    // becomes 1 each, four in all.
    for (render::Burst& b : p.bursts) b.count = (b.count + 3) / 4;
    GameObject& o = i == 0 ? holder : s.createObject("Confetti", &holder.transform());
    o.addComponent<render::ParticleSystem>(p);
  }
}

render::ParticleSettings onePulse(const Pulse& pulse) {
  // The cycle runs 0.05 s past the particle's life: a 0.28 s flash gets a 0.33 s cycle.
  render::ParticleSettings p = oneBurst(1, pulse.color, pulse.color, pulse.seconds + 0.05f);
  p.look = pulse.look;
  p.shape = render::EmitShape::Point;
  p.lifetime = {pulse.seconds, pulse.seconds};
  p.speed = {0, 0};
  p.size = {pulse.size, pulse.size};
  p.sizeOverLifeStart = pulse.fromShare;
  p.sizeOverLifeEnd = pulse.toShare;
  p.colorOverLifeEnd = pulse.endTint;
  p.space = render::SimulationSpace::World;
  return p;
}

Color rgb(int r, int g, int b, int a) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

}  // namespace cf::scenes
