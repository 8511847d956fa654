/*
 * Runs a pool of particles through their lives. play starts a cycle; update ages, moves and
 * removes the living, then emitDue spawns what the elapsed time owes. Start values are drawn once
 * in spawn, while the over-life settings are read on each query, so changing them affects live
 * particles too. Every draw comes from one random stream, so the number and order of draws decide
 * what a seed produces.
 */
#include "platform/render/particle_sim.h"

#include <algorithm>
#include <cmath>

namespace cf::render {
namespace {

constexpr float kGravity = 9.81f;

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

ParticleSim::ParticleSim(ParticleSettings settings, std::uint64_t seed)
    : settings_(std::move(settings)), random_(seed) {}

void ParticleSim::play() {
  // This also returns while a finished one-shot still has live particles; call stop first to
  // restart it at once.
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
  // emitDue walks the bursts with a single forward index, so they must be in time order.
  std::sort(settings_.bursts.begin(), settings_.bursts.end(),
            [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSim::stop(bool clearParticles) {
  playing_ = false;
  emitting_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSim::emit(int count, const Mat4& emitter) {
  for (int i = 0; i < count; ++i) spawn(emitter);
}

void ParticleSim::update(float dt, const Mat4& emitter) {
  if (idle()) {
    playing_ = false;
    return;
  }
  if (dt < 0) dt = 0;
  // 1. Age and move the living.
  const Vec3 gravity(0, -kGravity * settings_.gravityModifier, 0);
  // Dividing keeps the factor above 0 and at most 1 for any step, so drag cannot reverse a
  // particle: damping 2 over 0.5 s halves the velocity.
  const float drag = 1.0f / (1.0f + std::max(settings_.damping, 0.0f) * dt);
  Vec3 localGravity = gravity;
  if (settings_.space == SimulationSpace::Local) {
    // Gravity pulls down in the world, whatever the emitter's orientation.
    localGravity = Vec3(glm::inverse(emitter) * Vec4(gravity, 0));
  }
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + localGravity * dt) * drag;
    p.position += p.velocity * dt;
  }
  // The dead go before emission, which frees their places under maxParticles and leaves newcomers
  // at age 0.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // 2. Emit what this stretch of the cycle owes.
  if (emitting_) emitDue(dt, emitter);
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSim::emitDue(float dt, const Mat4& emitter) {
  // The floor guarantees progress: with looping on, a zero duration would never use up dt.
  const float duration = std::max(settings_.duration, 1e-3f);
  float remaining = dt;
  // A long frame may cross several cycle ends; treat each stretch in turn.
  while (emitting_) {
    const float step = std::min(remaining, duration - cycleTime_);
    const float end = cycleTime_ + step;
    // Including the end lets a burst at time 0 fire on the first update, even when dt is 0.
    while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time <= end) {
      emit(settings_.bursts[nextBurst_].count, emitter);
      ++nextBurst_;
    }
    emitCarry_ += settings_.emissionRate * step;
    // Whole particles spawn and the fraction waits: at rate 10, two steps of 0.25 s owe 2.5 each
    // and give 2, then 3.
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    emit(n, emitter);
    cycleTime_ = end;
    remaining -= step;
    if (cycleTime_ < duration) break;
    if (!settings_.looping) {
      emitting_ = false;
      break;
    }
    // With duration 5, cycle time 4.75 and dt 0.5, the first 0.25 s end this cycle and the rest
    // open the next.
    cycleTime_ = 0;
    nextBurst_ = 0;
    if (remaining <= 0) break;
  }
}

void ParticleSim::spawn(const Mat4& emitter) {
  // A full pool returns before any draw, so dropped particles take nothing from the random stream.
  if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
  const ParticleSettings& s = settings_;
  Vec3 position(0), direction(0, 0, 1);
  switch (s.shape) {
    case EmitShape::Point: {
      direction = random_.insideUnitSphere();
      break;
    }
    case EmitShape::Sphere: {
      position = random_.insideUnitSphere() * s.radius;
      direction = position;
      break;
    }
    case EmitShape::Cone: {
      const Vec2 disc = random_.insideUnitCircle();
      position = Vec3(disc * s.radius, 0);
      // Directions lean outward with distance from the axis, as a cone.
      const float spread = std::tan(glm::radians(std::clamp(s.coneAngle, 0.0f, 89.0f)));
      // The centre goes straight and the rim leans by the full angle: at 45 degrees spread is
      // about 1, giving (1, 0, 1). The limit of 89 keeps the tangent finite.
      direction = Vec3(disc * spread, 1);
      break;
    }
  }
  const float len = glm::length(direction);
  direction = len > 1e-6f ? direction / len : Vec3(0, 0, 1);

  Particle p;
  p.velocity = direction * random_.range(s.speed.min, s.speed.max);
  p.position = position;
  if (s.space == SimulationSpace::World) {
    p.position = Vec3(emitter * Vec4(position, 1));
    // With w = 0 the emitter's translation is left out, but its rotation and scale still apply.
    p.velocity = Vec3(emitter * Vec4(p.velocity, 0));
  }
  // colorOf and sizeOf divide by the lifetime, so it must stay above zero.
  p.lifetime = std::max(random_.range(s.lifetime.min, s.lifetime.max), 1e-3f);
  p.startSize = random_.range(s.size.min, s.size.max);
  p.startColor = mix(s.startColor, s.startColorAlt, random_.value());
  // Only spinning systems draw for it, so other effects keep their streams.
  if (s.spin.max > 0) {
    p.spinPhase = random_.value();
    p.spinRate = random_.range(s.spin.min, s.spin.max);
  }
  particles_.push_back(p);
}

Color ParticleSim::colorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return multiply(p.startColor, mix(settings_.colorOverLifeStart, settings_.colorOverLifeEnd, t));
}

float ParticleSim::sizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Start size 2 shrinking from 1 to 0 is 1.5 after a quarter of the life.
  return p.startSize * (settings_.sizeOverLifeStart +
                        (settings_.sizeOverLifeEnd - settings_.sizeOverLifeStart) * t);
}

float ParticleSim::spinOf(const Particle& p) const {
  const float turns = p.spinPhase + p.spinRate * p.age;
  // Floor, unlike truncation, also wraps negative turns upward: -0.25 becomes 0.75.
  return turns - std::floor(turns);
}

Vec3 ParticleSim::worldPosition(const Particle& p, const Mat4& emitter) const {
  if (settings_.space == SimulationSpace::World) return p.position;
  return Vec3(emitter * Vec4(p.position, 1));
}

}  // namespace cf::render
