// A particle rope: a chain of point masses through its spawn points, simulated
// with the rigid bodies (a Bullet soft body). Spawn points are in the rope's
// own coordinates; the rope is built from them, placed by the object's
// transform, every time the component becomes active, so changing them (the
// game moves spawn point 1 to lengthen a rope) takes effect on the next
// activation. Ends hang free unless a RopeConnection holds them.
// Units: world units, kilograms.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/fresh.h"
#include "platform/physics/handle.h"
#include "platform/rope/rope_material.h"

namespace cf::physics {
class PhysicsSystem;
}

namespace cf::rope {

class Rope : public ComponentOf<Rope> {
 public:
  Rope();
  explicit Rope(std::vector<Vec3> spawnPoints);
  // A copy gets its own material with the same colour.
  Rope(const Rope& other);
  ~Rope() override;

  // At least two distinct points; fewer leave the rope unbuilt (with a warning).
  std::vector<Vec3>& spawnPoints() { return spawnPoints_; }
  const std::vector<Vec3>& spawnPoints() const { return spawnPoints_; }

  float resolution = 2.0f;      // particles per world unit [Limit: > 0]
  float radius = 0.05f;         // thickness for drawing [Limit: > 0]
  float massPerLength = 0.05f;  // kg per world unit [Limit: > 0]
  int iterations = 40;          // solver passes per step; more is stiffer [Limit: >= 1]
  float damping = 0.002f;       // share of particle speed lost per step [Limit: 0..1]
  bool collides = false;        // against solid bodies; costly, and hanging ropes need none

  RopeMaterial& material() { return *material_; }
  const RopeMaterialRef& sharedMaterial() const { return material_; }
  void setSharedMaterial(RopeMaterialRef m);

  // World positions of the particles, first spawn point first; empty while the
  // rope is not built.
  std::vector<Vec3> points() const;
  // Length along the particles at rest (world units); 0 while not built.
  float restLength() const;
  bool built() const;
  // Builds the rope again from the spawn points now (it must be active).
  void reinitialise();

  // Engine side ----------------------------------------------------------------
  physics::RopeId ropeId() const { return live_->id; }
  physics::PhysicsSystem* system() const { return live_->system; }

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct Live {
    physics::PhysicsSystem* system = nullptr;
    physics::RopeId id;
  };
  void build();
  void unbuild();

  std::vector<Vec3> spawnPoints_;
  RopeMaterialRef material_;
  physics::Fresh<Live> live_;
};

}  // namespace cf::rope
