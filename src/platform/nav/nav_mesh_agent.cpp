/*
 * Forwards a character's navigation calls to the crowd owned by its world's NavSystem, using the
 * id kept in link_. Enabling and disabling go through the system's join and leave; while there is
 * no system, crowd or id, queries fall back to the object's own position, zero or false. The stop
 * flag is held here as well, so it outlasts a crowd entry.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_system.h"

namespace cf::nav {

NavSystem* NavMeshAgent::system() const { return hasOwner() ? world().tryService<NavSystem>() : nullptr; }

// Null covers a missing system, a missing crowd and an agent that was not placed, so callers need
// just one check.
Crowd* NavMeshAgent::crowd() const {
  NavSystem* s = system();
  return s && link_.id ? s->crowd() : nullptr;
}

AgentParams NavMeshAgent::params() const {
  AgentParams p;
  p.radius = radius;
  p.height = height;
  p.speed = speed;
  p.acceleration = acceleration;
  p.stoppingDistance = stoppingDistance;
  p.avoidOthers = avoidOthers;
  return p;
}

void NavMeshAgent::onEnable() {
  if (NavSystem* s = system()) s->join(*this);
}

void NavMeshAgent::onDisable() {
  if (NavSystem* s = system()) s->leave(*this);
  // Cleared after leave, which still needs the link, and even without a system, so no old id
  // remains.
  link_.reset();
}

bool NavMeshAgent::isOnNavMesh() const {
  const Crowd* c = crowd();
  return c && c->isOnMesh(link_.id);
}

bool NavMeshAgent::setDestination(const Vec3& point) {
  Crowd* c = crowd();
  return c && c->isOnMesh(link_.id) && c->setDestination(link_.id, point);
}

Vec3 NavMeshAgent::destination() const {
  const Crowd* c = crowd();
  return c && c->hasDestination(link_.id) ? c->destination(link_.id) : transform().position();
}

bool NavMeshAgent::hasPath() const {
  const Crowd* c = crowd();
  return c && c->hasPath(link_.id);
}

bool NavMeshAgent::pathPending() const {
  const Crowd* c = crowd();
  return c && c->pathPending(link_.id);
}

void NavMeshAgent::resetPath() {
  if (Crowd* c = crowd()) c->resetPath(link_.id);
}

void NavMeshAgent::setStopped(bool stopped) {
  // Stored before the crowd is looked up, so a call made outside the crowd is remembered.
  stopped_ = stopped;
  if (Crowd* c = crowd()) c->setStopped(link_.id, stopped);
}

Vec3 NavMeshAgent::velocity() const {
  const Crowd* c = crowd();
  return c ? c->velocity(link_.id) : Vec3(0);
}

Vec3 NavMeshAgent::desiredVelocity() const {
  const Crowd* c = crowd();
  return c ? c->desiredVelocity(link_.id) : Vec3(0);
}

float NavMeshAgent::remainingDistance() const {
  const Crowd* c = crowd();
  return c ? c->remainingDistance(link_.id) : 0.0f;
}

Vec3 NavMeshAgent::nextPosition() const {
  const Crowd* c = crowd();
  return c ? c->position(link_.id) + Vec3(0, baseOffset, 0) : transform().position();
}

bool NavMeshAgent::warp(const Vec3& position) {
  NavSystem* s = system();
  if (!s || !s->mesh()) return false;
  // The search runs at ground level and the offset is added back afterwards: with baseOffset 1, y
  // = 3 searches around y = 2, and a hit at 1.8 puts the object at 2.8.
  const Vec3 ground = position - Vec3(0, baseOffset, 0);
  const auto hit = s->mesh()->findNearest(ground, s->settings().crowd.placementExtents);
  if (!hit) return false;
  transform().setPosition(hit->position + Vec3(0, baseOffset, 0));
  // The object has just been moved here, so the position in the link is no longer the latest one
  // written.
  link_.wrote = false;
  if (Crowd* c = crowd()) return c->warp(link_.id, hit->position);
  // Enabled but never placed (it stood off the mesh): place it now.
  if (isActiveAndEnabled()) s->join(*this);
  return true;
}

void NavMeshAgent::fields(FieldVisitor& v) {
  v.visit("radius", radius);
  v.visit("height", height);
  v.visit("baseOffset", baseOffset);
  v.visit("speed", speed);
  v.visit("angularSpeed", angularSpeed);
  v.visit("acceleration", acceleration);
  v.visit("stoppingDistance", stoppingDistance);
  v.visit("avoidOthers", avoidOthers);
  v.visit("updatePosition", updatePosition);
  v.visit("updateRotation", updateRotation);
  // The link is left out, since a crowd id means nothing outside the running crowd.
  v.visit("isStopped", stopped_);
}

}  // namespace cf::nav
