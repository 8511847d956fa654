// CPU particle simulation: an emitter of camera-facing billboards with
// colour and size over their life. Advanced on scaled game time by the
// ParticleSystem component; knows nothing of the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace cf::render {

struct FloatRange {
  float min = 0;
  float max = 0;
};

enum class EmitShape {
  Point,   // from the emitter's origin, directions over the unit sphere
  Sphere,  // from inside a sphere of `radius`, moving outward
  Cone,    // from a disc of `radius` around local +z, spread by `coneAngle`
};

enum class SimulationSpace {
  Local,  // particles ride with the emitter
  World,  // particles stay where they were emitted
};

// How a particle is drawn; the billboard shader shapes each one.
enum class ParticleLook : int {
  Flake,  // a crisp round disc with a lighter middle
  Coin,   // a gold disc turning about its upright axis, with a rim and a glint
  Spark,  // a four-pointed star with a white-hot middle
  Glow,   // a soft round glow, brightest in the middle
  Ring,   // a thin bright ring: a shock wave when it grows
};

struct Burst {
  float time = 0;  // seconds into the cycle [0, duration]
  int count = 10;  // particles [>= 0]
};

struct ParticleSettings {
  float duration = 5;           // seconds of one emission cycle [> 0]
  bool looping = true;          // cycles repeat until stopped
  bool playOnAwake = true;      // the component plays when it first becomes active
  FloatRange lifetime{5, 5};    // seconds [> 0]
  FloatRange speed{5, 5};       // world units per second
  FloatRange size{1, 1};        // billboard edge, world units
  Color startColor = Color::white();
  Color startColorAlt = Color::white();  // each particle starts at a random mix of the two
  float gravityModifier = 0;    // times 9.81 world units / s^2 downward
  float damping = 0;            // velocity v <- v / (1 + damping dt) per update [>= 0]
  float emissionRate = 10;      // particles per second while emitting [>= 0]
  std::vector<Burst> bursts;    // extra particles at fixed times of each cycle
  EmitShape shape = EmitShape::Cone;
  float radius = 1;             // world units [>= 0]
  float coneAngle = 25;         // degrees from the axis [0, 90]
  SimulationSpace space = SimulationSpace::Local;
  int maxParticles = 1000;      // oldest are not replaced: new ones are dropped [>= 0]
  // Over a particle's life (0 at birth, 1 at death) colour and size blend
  // linearly from the first value to the second; colour multiplies the start colour.
  Color colorOverLifeStart = Color::white();
  Color colorOverLifeEnd = Color::white();
  float sizeOverLifeStart = 1;
  float sizeOverLifeEnd = 1;
  ParticleLook look = ParticleLook::Flake;
  FloatRange spin{0, 0};  // turns per second about the particle's upright axis (coins)
};

struct Particle {
  Vec3 position{0};  // in the simulation space
  Vec3 velocity{0};
  float age = 0;     // seconds
  float lifetime = 1;
  float startSize = 1;
  Color startColor;
  float spinPhase = 0;  // turns at birth
  float spinRate = 0;   // turns per second
};

class ParticleSim {
 public:
  explicit ParticleSim(ParticleSettings settings = {}, std::uint64_t seed = 1);

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }
  void reseed(std::uint64_t seed) { random_.setSeed(seed); }

  // Starts emitting from the top of a cycle; no effect while already playing.
  void play();
  // Stops emitting; live particles fade out on their own unless `clear`.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  // True from play until stop; a non-looping system stays playing after its
  // cycle until its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or with particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  // Neither emitting nor holding particles: an update changes nothing but
  // the playing flag and never reads the emitter.
  bool idle() const { return !emitting_ && particles_.empty(); }
  // Spawns `count` particles now, playing or not.
  void emit(int count, const Mat4& emitter);

  // Advances by dt seconds; `emitter` is the emitter's world transform.
  void update(float dt, const Mat4& emitter);

  const std::vector<Particle>& particles() const { return particles_; }
  float cycleTime() const { return cycleTime_; }

  // Colour, size and world position of a particle now.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;
  // Turns about the upright axis, in [0, 1).
  float spinOf(const Particle& p) const;
  Vec3 worldPosition(const Particle& p, const Mat4& emitter) const;

 private:
  void spawn(const Mat4& emitter);
  void emitDue(float dt, const Mat4& emitter);

  ParticleSettings settings_;
  Random random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;  // fractional particles owed by the emission rate
  size_t nextBurst_ = 0;
};

}  // namespace cf::render
