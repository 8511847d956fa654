/*
 * Checks ParticleSim without a world or renderer: emission, ageing, motion, appearance and the
 * particle cap. Tests that concern emission call play and step time with run, while those that
 * concern single particles set the rate to 0 and call emit directly. Most start from still(),
 * whose long life and zero speed keep ageing and drift out of the result unless a test overrides
 * them. The emitter's matrix is passed in on each update, so a test moves the emitter by passing
 * another one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/particle_sim.h"

namespace cf::render {
namespace {

const Mat4 kOrigin(1);

// Long-lived, motionless particles, so counts show only what was emitted.
ParticleSettings still(float rate) {
  ParticleSettings s;
  s.emissionRate = rate;
  s.lifetime = {100, 100};
  s.speed = {0, 0};
  return s;
}

// Steps the simulation in fixed slices. The 1e-4 margin absorbs rounding in the summed `t`;
// without it, 1 second in steps of 0.05 could take a 21st step and emit too much.
void run(ParticleSim& sim, float seconds, float step = 0.05f, const Mat4& emitter = kOrigin) {
  for (float t = 0; t < seconds - 1e-4f; t += step) sim.update(step, emitter);
}

TEST(ParticleSim, EmitsAtItsRateAndBurstsOncePerCycle) {
  struct Case {
    const char* what;
    float rate;
    std::vector<Burst> bursts;
    float duration;
    float seconds;
    int expected;
  };
  // A burst is a time within the cycle and a count. With a cycle of 1 s, a burst at 0.5 fires at
  // 0.5, 1.5 and 2.5 within 2.6 s: 3 * 5 = 15. The last case adds 4 from the rate to 3 from the
  // burst.
  const Case cases[] = {
      {"rate only", 10, {}, 5, 1.0f, 10},
      {"burst at the start", 0, {{0, 7}}, 5, 0.05f, 7},
      {"burst each cycle", 0, {{0.5f, 5}}, 1, 2.6f, 15},
      {"rate and burst", 4, {{0.25f, 3}}, 5, 1.0f, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSettings s = still(c.rate);
    s.bursts = c.bursts;
    s.duration = c.duration;
    ParticleSim sim(s);
    sim.play();
    run(sim, c.seconds);
    EXPECT_EQ(static_cast<int>(sim.particles().size()), c.expected);
  }
}

TEST(ParticleSim, StopEndsEmissionAndTheLastParticlesDieOfAge) {
  ParticleSettings s = still(20);
  s.lifetime = {0.5f, 0.5f};
  ParticleSim sim(s);
  sim.play();
  run(sim, 1.0f);
  EXPECT_TRUE(sim.isPlaying());
  const size_t live = sim.particles().size();
  EXPECT_NEAR(static_cast<float>(live), 10, 1.5f) << "half a second of particles at 20 a second";

  sim.stop();
  EXPECT_FALSE(sim.isPlaying());
  EXPECT_TRUE(sim.isAlive());
  run(sim, 0.25f);
  EXPECT_LT(sim.particles().size(), live);
  EXPECT_GT(sim.particles().size(), 0u);
  // 0.55 s have now passed since the stop, longer than the 0.5 s lifetime, so even the youngest
  // particle is gone.
  run(sim, 0.3f);
  EXPECT_TRUE(sim.particles().empty());
  EXPECT_FALSE(sim.isAlive());
}

TEST(ParticleSim, AOneShotStaysPlayingUntilItsParticlesAreGone) {
  ParticleSettings s = still(0);
  s.looping = false;
  s.duration = 1;
  s.bursts = {{0, 4}};
  s.lifetime = {1.5f, 1.5f};
  ParticleSim sim(s);
  sim.play();
  // 1.2 s is past the 1 s cycle but short of the 1.5 s lifetime: emission is over, yet the burst
  // is still alive.
  run(sim, 1.2f);
  EXPECT_FALSE(sim.isEmitting());
  EXPECT_TRUE(sim.isPlaying());
  EXPECT_EQ(sim.particles().size(), 4u) << "no second cycle";
  run(sim, 0.5f);
  EXPECT_FALSE(sim.isPlaying());
  sim.play();
  run(sim, 0.05f);
  EXPECT_EQ(sim.particles().size(), 4u) << "plays again from the top";
}

TEST(ParticleSim, ColourAndSizeBlendOverLifeAndGravityPulls) {
  ParticleSettings s = still(0);
  s.lifetime = {2, 2};
  s.size = {2, 2};
  s.startColor = s.startColorAlt = Color(1, 0.5f, 0, 1);
  s.colorOverLifeStart = Color(1, 1, 1, 1);
  s.colorOverLifeEnd = Color(0, 1, 1, 0);
  s.sizeOverLifeStart = 1;
  s.sizeOverLifeEnd = 0;
  s.gravityModifier = 1;
  ParticleSim sim(s);
  sim.emit(1, kOrigin);
  // One second is half of the 2 s life, so every blend is at its midpoint: colour (1, 0.5, 0, 1)
  // times (0.5, 1, 1, 0.5), and size 2 * 0.5 = 1.
  run(sim, 1.0f, 0.01f);
  ASSERT_EQ(sim.particles().size(), 1u);
  const Particle& p = sim.particles()[0];
  const Color c = sim.colorOf(p);
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.g, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0, 1e-6f);
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  EXPECT_NEAR(sim.sizeOf(p), 1, 0.02f);
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
}

TEST(ParticleSim, SpinningParticlesTurnAtTheirOwnRateAndOthersStayFaceOn) {
  for (const FloatRange spin : {FloatRange{1, 2}, FloatRange{0, 0}}) {
    ParticleSettings s = still(0);
    s.spin = spin;
    ParticleSim sim(s);
    sim.emit(20, kOrigin);
    std::vector<float> before;
    for (const Particle& p : sim.particles()) before.push_back(sim.spinOf(p));
    sim.update(0.1f, kOrigin);
    // Matching by index works because no particle dies in this step: still() gives each a life of
    // 100 s.
    for (size_t i = 0; i < sim.particles().size(); ++i) {
      const Particle& p = sim.particles()[i];
      const float now = sim.spinOf(p);
      EXPECT_GE(now, 0);
      EXPECT_LT(now, 1);
      if (spin.max == 0) {
        EXPECT_EQ(now, 0) << "no spin asked for";
        continue;
      }
      EXPECT_GE(p.spinRate, 1);
      EXPECT_LE(p.spinRate, 2);
      // Spin is a fraction of a turn that wraps at 1. From 0.95 to 0.1 the difference is -0.85;
      // adding 1 before fmod gives the true 0.15.
      const float turned = std::fmod(now - before[i] + 1.0f, 1.0f);
      EXPECT_NEAR(turned, p.spinRate * 0.1f, 1e-4f) << "a tenth of a second at its rate, wrapped";
    }
  }
}

TEST(ParticleSim, WorldParticlesStayBehindAMovingEmitterLocalOnesRideAlong) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    ParticleSettings s = still(0);
    s.space = space;
    s.shape = EmitShape::Point;
    ParticleSim sim(s);
    sim.emit(1, kOrigin);
    const Mat4 moved = glm::translate(Mat4(1), Vec3(5, 0, 0));
    sim.update(0.1f, moved);
    // The emitter has moved 5 along x since emission: a world particle must still be at 0, a local
    // one at 5.
    const Vec3 where = sim.worldPosition(sim.particles()[0], moved);
    EXPECT_NEAR(where.x, space == SimulationSpace::World ? 0 : 5, 1e-5f);
  }
}

TEST(ParticleSim, NeverHoldsMoreThanItsMaximum) {
  ParticleSettings s = still(1000);
  s.maxParticles = 25;
  ParticleSim sim(s);
  sim.play();
  run(sim, 1.0f);
  EXPECT_EQ(sim.particles().size(), 25u);
}

TEST(ParticleSim, ConeDirectionsStayWithinTheConeAroundForward) {
  ParticleSettings s = still(0);
  s.shape = EmitShape::Cone;
  s.coneAngle = 20;
  s.radius = 0;
  // still() sets the speed to 0, which would leave no direction to normalise below.
  s.speed = {1, 1};
  ParticleSim sim(s);
  sim.emit(200, kOrigin);
  for (const Particle& p : sim.particles()) {
    // For a unit vector, z is the cosine of its angle to +z, the emitter's forward.
    const float angle = glm::degrees(std::acos(glm::normalize(p.velocity).z));
    EXPECT_LE(angle, 20.01f);
  }
}

}  // namespace
}  // namespace cf::render
