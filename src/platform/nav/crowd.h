// Agents walking on a NavMesh (Detour crowd): path following, steering around
// each other, braking to a stop within a stopping distance.
// World units (metres) and seconds; y up. Single-threaded; the mesh must outlive
// the crowd.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/slot_pool.h"
#include "platform/nav/nav_mesh.h"

namespace cf::nav {

// A handle into the crowd's slot pool: a removed agent's id reads as gone even
// after the slot is reused; the all-zero id is null.
struct AgentTag;
using AgentId = Handle<AgentTag>;

struct AgentParams {
  float radius = 0.35f;          // world units, (0, CrowdSettings::maxAgentRadius]
  float height = 1.6f;           // world units, > 0
  float speed = 3.5f;            // top speed, world units per second, >= 0
  float acceleration = 8.0f;     // world units per second squared, >= 0
  float stoppingDistance = 0.0f; // stop this far (along the path) before the destination, >= 0
  bool avoidOthers = true;       // steer around neighbours, not only push apart on contact
};

struct CrowdSettings {
  int maxAgents = 256;            // [1, 65535]
  float maxAgentRadius = 0.6f;    // world units; larger agent radii are clamped to it
  // Half size of the box searched for mesh when an agent is added, warped or followed.
  Vec3 placementExtents{2.0f, 4.0f, 2.0f};
  // Half size of the box searched for a destination; tall, because a destination is
  // often a point in the air (a head, a hand) above the ground the agent walks on.
  Vec3 destinationExtents{4.0f, 100.0f, 4.0f};
  float maxStep = 1.0f / 30.0f;   // seconds; longer updates are split into equal sub-steps
  // A followed agent farther than this from where it is pulled is teleported instead.
  float followWarpDistance = 3.0f; // world units
};

// Distance reported when the path end is beyond the corners the crowd looks ahead to.
inline constexpr float kFarDistance = std::numeric_limits<float>::infinity();

class Crowd {
 public:
  explicit Crowd(const NavMesh& mesh, const CrowdSettings& settings = {});
  ~Crowd();
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;

  const NavMesh& mesh() const { return mesh_; }
  const CrowdSettings& settings() const { return settings_; }

  // A stale or empty id reads as defaults and changes nothing.

  // Adds an agent on the mesh point nearest to position. Empty id when there is no
  // mesh within placementExtents or the crowd is full.
  AgentId add(const Vec3& position, const AgentParams& params = {});
  void remove(AgentId id);
  bool contains(AgentId id) const;
  int agentCount() const { return count_; }

  // Teleports the agent; its path and destination are cleared. False (and the agent
  // stays put) when there is no mesh near position.
  bool warp(AgentId id, const Vec3& position);
  // Slides the agent along the mesh surface to position, keeping its path: for a
  // character that something else moved. Far jumps teleport and keep the destination.
  void follow(AgentId id, const Vec3& position);

  const AgentParams& params(AgentId id) const;
  void setParams(AgentId id, const AgentParams& params);

  // Destination, snapped to the mesh within destinationExtents. False when there is
  // no mesh there; the previous destination then stays.
  bool setDestination(AgentId id, const Vec3& point);
  bool hasDestination(AgentId id) const;
  // The snapped destination; the agent's position when it has none.
  Vec3 destination(AgentId id) const;
  void resetPath(AgentId id);
  // A stopped agent keeps its path and destination but brakes and stands.
  void setStopped(AgentId id, bool stopped);
  bool isStopped(AgentId id) const;

  Vec3 position(AgentId id) const;          // on the mesh surface
  Vec3 velocity(AgentId id) const;          // after the acceleration limit
  Vec3 desiredVelocity(AgentId id) const;   // where it wants to go, after avoidance
  // Path length to the destination as of the last update: 0 without a destination
  // (and within 1 cm of it), kFarDistance when the end lies beyond the look-ahead or
  // no path could be found.
  float remainingDistance(AgentId id) const;
  bool pathPending(AgentId id) const;
  bool hasPath(AgentId id) const;
  bool isOnMesh(AgentId id) const;

  // Advances every agent by dt seconds (split by maxStep); dt <= 0 does nothing.
  void update(float dt);

 private:
  struct Slot;
  // The live slot of id, or null when the id is empty or stale.
  Slot* find(AgentId id);
  const Slot* find(AgentId id) const;
  bool addToDetour(Slot& s, const Vec3& position);
  void applyParams(Slot& s, float dt);
  void sendDestination(Slot& s);
  void step(float dt);
  void afterStep(Slot& s);
  float measureRemaining(Slot& s);

  const NavMesh& mesh_;
  CrowdSettings settings_;
  struct Detour;
  std::unique_ptr<Detour> detour_;
  // Lowest free slot first, as the agent order Detour sees follows the slots.
  SlotPool<Slot, AgentTag> slots_;
  int count_ = 0;
};

}  // namespace cf::nav
