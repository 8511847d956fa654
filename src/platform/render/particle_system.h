// Billboard particles emitted from the object's transform, simulated on
// scaled game time by the render system. Deactivating the object stops the
// system and clears its particles; activating it plays it again when
// playOnAwake is set.
#pragma once

#include "platform/core/component.h"
#include "platform/render/particle_sim.h"
#include "platform/render/registration.h"

namespace cf::render {

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  explicit ParticleSystem(ParticleSettings settings = {});
  ~ParticleSystem() override;

  ParticleSettings& settings() { return sim_.settings(); }
  const ParticleSettings& settings() const { return sim_.settings(); }

  // With children, the systems on active objects below this one follow too.
  void play(bool withChildren = true);
  void stop(bool withChildren = true, bool clearParticles = false);
  void clear(bool withChildren = true);
  // Spawns particles now, at the object's current transform.
  void emit(int count);
  bool isPlaying() const { return sim_.isPlaying(); }
  bool isEmitting() const { return sim_.isEmitting(); }
  bool isAlive() const { return sim_.isAlive(); }
  int particleCount() const { return static_cast<int>(sim_.particles().size()); }

  // Advances by dt seconds of game time (the render system calls this).
  void simulate(float dt);
  const ParticleSim& sim() const { return sim_; }
  void reseed(std::uint64_t seed) { sim_.reseed(seed); }

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  template <class Fn>
  void forEachSystem(bool withChildren, Fn&& fn);

  ParticleSim sim_;
  Registration registration_;
};

}  // namespace cf::render
