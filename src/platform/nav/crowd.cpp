// Crowd on dtCrowd. Detour owns agent positions and paths; a slot per agent keeps
// what Detour does not: the destination as the game set it, stopping distance,
// the stopped flag and the remaining distance measured after each step.
#include "platform/nav/crowd.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/nav/nav_mesh_impl.h"

namespace cf::nav {
namespace {

// Closer than this to the path end counts as there.
constexpr float kArriveTolerance = 0.01f;
// Corners looked ahead for the remaining distance; a longer path reads as far.
constexpr int kLookAheadCorners = 8;
// Speeds below this are standing still: Detour's avoidance divides by the speed.
constexpr float kStandingSpeed = 0.01f;
// Share of the acceleration that braking plans with; the rest absorbs step lag.
constexpr float kBrakeShare = 0.8f;
// Lower bound of Detour's end slow-down factor that is compensated for.
constexpr float kMinSlowScale = 0.05f;

const float* raw(const Vec3& v) { return &v.x; }
Vec3 vec(const float* p) { return Vec3(p[0], p[1], p[2]); }
float distance2D(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

bool pendingState(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

AgentParams sanitize(AgentParams p, float maxRadius) {
  p.radius = std::clamp(p.radius, 0.01f, maxRadius);
  p.height = std::max(p.height, 0.01f);
  p.speed = std::max(p.speed, 0.0f);
  p.acceleration = std::max(p.acceleration, 0.0f);
  p.stoppingDistance = std::max(p.stoppingDistance, 0.0f);
  return p;
}

}  // namespace

struct Crowd::Detour {
  dtCrowd* crowd = dtAllocCrowd();
  ~Detour() { dtFreeCrowd(crowd); }
};

struct Crowd::Slot {
  int index = -1;  // Detour's agent index; changes on warp
  AgentParams params;
  bool hasDestination = false;
  Vec3 destination{0};
  dtPolyRef destinationPoly = 0;
  bool sent = false;  // sentDestination has been requested from Detour
  Vec3 sentDestination{0};
  bool stopped = false;
  bool holding = false;  // within stopping distance: standing until pushed away
  bool failed = false;   // no path to the destination
  float remaining = 0;
  float endDistance = kFarDistance;  // straight to the path end when it is in sight
};

Crowd::Crowd(const NavMesh& mesh, const CrowdSettings& settings)
    : mesh_(mesh), settings_(settings), detour_(std::make_unique<Detour>()) {
  settings_.maxAgents = std::clamp(settings_.maxAgents, 1, 65535);
  settings_.maxAgentRadius = std::max(settings_.maxAgentRadius, 0.01f);
  settings_.maxStep = std::max(settings_.maxStep, 1e-3f);
  const bool ok = detour_->crowd->init(settings_.maxAgents, settings_.maxAgentRadius, mesh_.impl().mesh);
  assert(ok && "dtCrowd::init failed (out of memory?)");
  (void)ok;
  // Finer velocity sampling than Detour's default: crowds here are dense.
  dtObstacleAvoidanceParams avoid = *detour_->crowd->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  detour_->crowd->setObstacleAvoidanceParams(0, &avoid);
  slots_ = SlotPool<Slot, AgentTag>(static_cast<std::size_t>(settings_.maxAgents), SlotReuse::Lowest);
}

Crowd::~Crowd() = default;

Crowd::Slot* Crowd::find(AgentId id) {
  return slots_.get(id);
}

const Crowd::Slot* Crowd::find(AgentId id) const { return const_cast<Crowd*>(this)->find(id); }

bool Crowd::contains(AgentId id) const { return find(id) != nullptr; }

// Detour parameters for a step of dt: the speed is capped so the agent can still
// brake (v^2 = 2 a d) before its stopping distance, and zero while it stands.
// The braking plans with less than the full deceleration and looks one step
// ahead, because the velocity lags the cap by a step.
void Crowd::applyParams(Slot& s, float dt) {
  const AgentParams& p = s.params;
  float speed = p.speed;
  if (s.stopped || s.holding) speed = 0;
  bool nearEnd = false;
  if (s.sent && !s.failed && std::isfinite(s.remaining)) {
    const float current = glm::length(vec(detour_->crowd->getAgent(s.index)->vel));
    const float brakeDistance = std::max(0.0f, s.remaining - p.stoppingDistance - current * dt);
    speed = std::min(speed, std::sqrt(2.0f * kBrakeShare * p.acceleration * brakeDistance) + kStandingSpeed);
    // Detour slows an agent within two radii of its path end by d / 2r on its own;
    // undo that so the braking curve alone decides (else the last centimetres crawl).
    const float slowRadius = 2.0f * p.radius;
    if (s.endDistance < slowRadius) {
      nearEnd = true;
      speed /= std::max(s.endDistance / slowRadius, kMinSlowScale);
    }
  }
  dtCrowdAgentParams dp{};
  dp.radius = p.radius;
  dp.height = p.height;
  dp.maxAcceleration = p.acceleration;
  dp.maxSpeed = speed;
  dp.collisionQueryRange = p.radius * 12.0f;
  dp.pathOptimizationRange = p.radius * 30.0f;
  dp.separationWeight = 0;
  dp.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // Avoidance samples up to the (inflated) speed near the end; it is not needed there.
  if (p.avoidOthers && speed > kStandingSpeed && !nearEnd) dp.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  dp.obstacleAvoidanceType = 0;
  dp.queryFilterType = 0;
  if (s.index >= 0) detour_->crowd->updateAgentParameters(s.index, &dp);
}

bool Crowd::addToDetour(Slot& s, const Vec3& position) {
  const auto hit = mesh_.findNearest(position, settings_.placementExtents);
  if (!hit) return false;
  dtCrowdAgentParams dp{};
  dp.radius = s.params.radius;
  dp.height = s.params.height;
  dp.maxAcceleration = s.params.acceleration;
  dp.maxSpeed = s.params.speed;
  dp.collisionQueryRange = s.params.radius * 12.0f;
  dp.pathOptimizationRange = s.params.radius * 30.0f;
  s.index = detour_->crowd->addAgent(raw(hit->position), &dp);
  if (s.index < 0) return false;
  applyParams(s, 0);
  return true;
}

AgentId Crowd::add(const Vec3& position, const AgentParams& params) {
  if (count_ >= settings_.maxAgents) return {};
  Slot fresh;
  fresh.params = sanitize(params, settings_.maxAgentRadius);
  if (!addToDetour(fresh, position)) return {};
  const AgentId id = slots_.add(fresh);
  if (id) ++count_;
  return id;
}

void Crowd::remove(AgentId id) {
  Slot* s = find(id);
  if (!s) return;
  detour_->crowd->removeAgent(s->index);
  slots_.remove(id);
  --count_;
}

bool Crowd::warp(AgentId id, const Vec3& position) {
  Slot* s = find(id);
  if (!s || !mesh_.findNearest(position, settings_.placementExtents)) return false;
  // Detour owns agent positions; a teleport is a remove and a fresh add.
  detour_->crowd->removeAgent(s->index);
  s->hasDestination = s->sent = s->holding = s->failed = false;
  s->remaining = 0;
  s->endDistance = kFarDistance;
  const bool ok = addToDetour(*s, position);
  assert(ok && "re-adding a warped agent into its own freed slot cannot fail");
  return ok;
}

void Crowd::follow(AgentId id, const Vec3& position) {
  Slot* s = find(id);
  if (!s) return;
  dtCrowdAgent* ag = detour_->crowd->getEditableAgent(s->index);
  const bool walking = ag->state == DT_CROWDAGENT_STATE_WALKING;
  if (!walking || distance2D(ag->npos, raw(position)) > settings_.followWarpDistance) {
    const Slot keep = *s;
    if (!warp(id, position)) return;
    s->hasDestination = keep.hasDestination;
    s->destination = keep.destination;
    s->destinationPoly = keep.destinationPoly;
    return;
  }
  ag->corridor.movePosition(raw(position), mesh_.impl().query, detour_->crowd->getFilter(0));
  std::copy(ag->corridor.getPos(), ag->corridor.getPos() + 3, ag->npos);
}

const AgentParams& Crowd::params(AgentId id) const {
  static const AgentParams kDefaults{};
  const Slot* s = find(id);
  return s ? s->params : kDefaults;
}

void Crowd::setParams(AgentId id, const AgentParams& params) {
  if (Slot* s = find(id)) {
    s->params = sanitize(params, settings_.maxAgentRadius);
    applyParams(*s, 0);
  }
}

bool Crowd::setDestination(AgentId id, const Vec3& point) {
  Slot* s = find(id);
  if (!s) return false;
  const auto hit = mesh_.findNearest(point, settings_.destinationExtents);
  if (!hit) return false;
  s->hasDestination = true;
  s->destination = hit->position;
  s->destinationPoly = static_cast<dtPolyRef>(hit->polygon);
  return true;
}

bool Crowd::hasDestination(AgentId id) const {
  const Slot* s = find(id);
  return s && s->hasDestination;
}

Vec3 Crowd::destination(AgentId id) const {
  const Slot* s = find(id);
  if (!s) return Vec3(0);
  return s->hasDestination ? s->destination : position(id);
}

void Crowd::resetPath(AgentId id) {
  Slot* s = find(id);
  if (!s) return;
  detour_->crowd->resetMoveTarget(s->index);
  s->hasDestination = s->sent = s->holding = s->failed = false;
  s->remaining = 0;
  s->endDistance = kFarDistance;
}

void Crowd::setStopped(AgentId id, bool stopped) {
  if (Slot* s = find(id)) s->stopped = stopped;
}

bool Crowd::isStopped(AgentId id) const {
  const Slot* s = find(id);
  return s && s->stopped;
}

Vec3 Crowd::position(AgentId id) const {
  const Slot* s = find(id);
  return s ? vec(detour_->crowd->getAgent(s->index)->npos) : Vec3(0);
}

Vec3 Crowd::velocity(AgentId id) const {
  const Slot* s = find(id);
  return s ? vec(detour_->crowd->getAgent(s->index)->vel) : Vec3(0);
}

Vec3 Crowd::desiredVelocity(AgentId id) const {
  const Slot* s = find(id);
  return s ? vec(detour_->crowd->getAgent(s->index)->nvel) : Vec3(0);
}

float Crowd::remainingDistance(AgentId id) const {
  const Slot* s = find(id);
  return s ? s->remaining : 0.0f;
}

bool Crowd::pathPending(AgentId id) const {
  const Slot* s = find(id);
  if (!s || !s->hasDestination) return false;
  if (!s->sent || s->sentDestination != s->destination) return true;
  return pendingState(detour_->crowd->getAgent(s->index)->targetState);
}

bool Crowd::hasPath(AgentId id) const {
  const Slot* s = find(id);
  if (!s || !s->sent || s->failed) return false;
  return detour_->crowd->getAgent(s->index)->targetState != DT_CROWDAGENT_TARGET_NONE;
}

bool Crowd::isOnMesh(AgentId id) const {
  const Slot* s = find(id);
  return s && detour_->crowd->getAgent(s->index)->state == DT_CROWDAGENT_STATE_WALKING;
}

void Crowd::sendDestination(Slot& s) {
  if (!s.hasDestination || (s.sent && s.sentDestination == s.destination)) return;
  detour_->crowd->requestMoveTarget(s.index, s.destinationPoly, raw(s.destination));
  s.sent = true;
  s.sentDestination = s.destination;
  s.holding = s.failed = false;
  s.remaining = s.endDistance = kFarDistance;  // unknown until the new path is measured
}

// Horizontal length of the corridor's straight path, or far when its end is
// beyond the look-ahead.
float Crowd::measureRemaining(Slot& s) {
  dtCrowdAgent* ag = detour_->crowd->getEditableAgent(s.index);
  float corners[(kLookAheadCorners + 1) * 3];
  unsigned char flags[kLookAheadCorners + 1];
  dtPolyRef polys[kLookAheadCorners + 1];
  const int n = ag->corridor.findCorners(corners, flags, polys, kLookAheadCorners + 1, mesh_.impl().query,
                                         detour_->crowd->getFilter(0));
  s.endDistance = kFarDistance;
  if (n == 0) {
    s.endDistance = 0;
    return 0;
  }
  if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) return kFarDistance;
  s.endDistance = distance2D(ag->npos, &corners[(n - 1) * 3]);
  float length = distance2D(ag->npos, &corners[0]);
  for (int i = 1; i < n; ++i) length += distance2D(&corners[(i - 1) * 3], &corners[i * 3]);
  return length < kArriveTolerance ? 0.0f : length;
}

void Crowd::afterStep(Slot& s) {
  if (!s.sent) return;
  const unsigned char state = detour_->crowd->getAgent(s.index)->targetState;
  if (state == DT_CROWDAGENT_TARGET_FAILED || state == DT_CROWDAGENT_TARGET_NONE) {
    s.failed = true;
    s.holding = false;
    s.remaining = s.endDistance = kFarDistance;
    return;
  }
  if (pendingState(state)) return;  // keeps the last measure until the path arrives
  s.remaining = measureRemaining(s);
  // Hysteresis: an agent that has stopped walks again only once pushed clearly away.
  const float stop = s.params.stoppingDistance;
  const float resume = stop + std::max(0.1f, 0.5f * s.params.radius);
  if (!s.holding && s.remaining <= stop + kArriveTolerance) s.holding = true;
  else if (s.holding && s.remaining > resume) s.holding = false;
  // Within a centimetre of the stopping distance counts as there.
  if (s.holding && s.remaining <= stop + kArriveTolerance) s.remaining = std::min(s.remaining, stop);
}

void Crowd::step(float dt) {
  slots_.forEach([&](AgentId, Slot& s) {
    sendDestination(s);
    applyParams(s, dt);
  });
  detour_->crowd->update(dt, nullptr);
  slots_.forEach([&](AgentId, Slot& s) { afterStep(s); });
}

void Crowd::update(float dt) {
  if (!(dt > 0)) return;
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / settings_.maxStep - 1e-4f)));
  for (int i = 0; i < steps; ++i) step(dt / static_cast<float>(steps));
}

}  // namespace cf::nav
