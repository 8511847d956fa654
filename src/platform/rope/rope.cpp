/*
 * Keeps one physics rope in step with the component's active state. Enabling looks up the world's
 * physics system and builds a rope from the spawn points; disabling gives it up, and the queries
 * answer empty or zero while none is valid. The tuning fields are handed over at build time, so
 * the simulated rope keeps the old values until it is built again.
 */
#include "platform/rope/rope.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace cf::rope {

Rope::Rope() : material_(std::make_shared<RopeMaterial>()) {}

Rope::Rope(std::vector<Vec3> spawnPoints)
    : spawnPoints_(std::move(spawnPoints)), material_(std::make_shared<RopeMaterial>()) {}

// live_ is not copied, so the copy starts unbuilt and does not share the original's physics rope.
Rope::Rope(const Rope& other)
    : ComponentOf<Rope>(other),
      resolution(other.resolution),
      radius(other.radius),
      massPerLength(other.massPerLength),
      iterations(other.iterations),
      damping(other.damping),
      collides(other.collides),
      spawnPoints_(other.spawnPoints_),
      material_(std::make_shared<RopeMaterial>(*other.material_)) {}

Rope::~Rope() = default;

void Rope::setSharedMaterial(RopeMaterialRef m) {
  assert(m && "a rope needs a material");
  // Ignoring null keeps material_ set, which material() and the copy constructor rely on.
  if (m) material_ = std::move(m);
}

bool Rope::built() const { return live_->system && live_->id && live_->system->physics().valid(live_->id); }

std::vector<Vec3> Rope::points() const {
  return built() ? live_->system->physics().ropePoints(live_->id) : std::vector<Vec3>{};
}

float Rope::restLength() const { return built() ? live_->system->physics().ropeLength(live_->id) : 0.f; }

void Rope::onEnable() {
  live_->system = &physics::PhysicsSystem::of(world());
  build();
}

void Rope::onDisable() { unbuild(); }

void Rope::reinitialise() {
  if (!isActiveAndEnabled()) return;
  unbuild();
  build();
}

void Rope::build() {
  physics::RopeDef d;
  for (const Vec3& p : spawnPoints_) d.points.push_back(transform().transformPoint(p));
  d.resolution = resolution;
  d.radius = radius;
  d.massPerLength = massPerLength;
  d.iterations = iterations;
  d.damping = damping;
  d.collides = collides;
  live_->id = live_->system->physics().createRope(d);
  if (!live_->id)
    std::fprintf(stderr, "rope: %s has fewer than two distinct spawn points; not built\n", name().c_str());
}

void Rope::unbuild() {
  if (!live_->id || !live_->system) return;
  physics::PhysicsSystem& sys = *live_->system;
  const physics::RopeId id = live_->id;
  // The id is forgotten at once, but the destruction may run later, when this component could be
  // gone; hence the lambda holds only the system and the id, and checks the id again.
  live_->id = {};
  sys.whenSafe([&sys, id] {
    if (sys.physics().valid(id)) sys.physics().destroyRope(id);
  });
}

void Rope::fields(FieldVisitor& v) {
  v.visit("resolution", resolution);
  v.visit("radius", radius);
  v.visit("massPerLength", massPerLength);
  v.visit("iterations", iterations);
  v.visit("damping", damping);
  v.visit("collides", collides);
  for (Vec3& p : spawnPoints_) v.visit("spawnPoint", p);
  v.visit("color", material_->color);
}

}  // namespace cf::rope
