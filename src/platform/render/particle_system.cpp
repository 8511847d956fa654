/*
 * Ties a particle simulation to a scene object: it passes in the object's world matrix, or the
 * identity without an owner, and joins the render system while enabled. play, stop and clear can
 * reach child systems through forEachSystem; emit and simulate act on this one alone.
 */
#include "platform/render/particle_system.h"

#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace cf::render {

ParticleSystem::ParticleSystem(ParticleSettings settings) : sim_(std::move(settings)) {}

ParticleSystem::~ParticleSystem() { leaveRenderSystem(*this); }

// Without an owner there is no hierarchy to search, so only this system is visited.
template <class Fn>
void ParticleSystem::forEachSystem(bool withChildren, Fn&& fn) {
  if (!withChildren || !hasOwner()) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true)) {
    // This one always; children only when their objects are active.
    if (p == this || p->gameObject().activeInHierarchy()) fn(*p);
  }
}

void ParticleSystem::play(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& p) { p.sim_.play(); });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
  forEachSystem(withChildren, [&](ParticleSystem& p) { p.sim_.stop(clearParticles); });
}

void ParticleSystem::clear(bool withChildren) {
  forEachSystem(withChildren, [](ParticleSystem& p) { p.sim_.clear(); });
}

void ParticleSystem::emit(int count) {
  sim_.emit(count, hasOwner() ? transform().localToWorld() : Mat4(1));
}

void ParticleSystem::simulate(float dt) {
  // An idle system skips its pose: reading it cleans the transform chain above.
  if (sim_.idle()) {
    // An idle update only drops the playing flag, so the identity here is never read.
    sim_.update(dt, Mat4(1));
    return;
  }
  sim_.update(dt, hasOwner() ? transform().localToWorld() : Mat4(1));
}

void ParticleSystem::fields(FieldVisitor& visitor) {
  ParticleSettings& s = sim_.settings();
  visitor.visit("duration", s.duration);
  visitor.visit("looping", s.looping);
  visitor.visit("playOnAwake", s.playOnAwake);
  visitor.visit("emissionRate", s.emissionRate);
  visitor.visit("startColor", s.startColor);
}

void ParticleSystem::onEnable() {
  joinRenderSystem(*this);
  // Goes straight to the simulation, so enabling this system does not start its children.
  if (sim_.settings().playOnAwake) sim_.play();
}

void ParticleSystem::onDisable() {
  // This also resets the playing flag; otherwise play would return early on the next enable.
  sim_.stop(true);
  leaveRenderSystem(*this);
}

}  // namespace cf::render
