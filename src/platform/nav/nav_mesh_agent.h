// A character's place in the crowd. With updatePosition on, the agent walks its
// object over the navigation mesh; off, the game moves the object (root motion)
// and the agent follows it, still planning the path and the desired velocity.
// Enabling the component puts the agent into the crowd at the object's position;
// disabling or destroying it takes the agent out.
// World units (metres), seconds, degrees.
#pragma once

#include "platform/core/component.h"
#include "platform/nav/crowd.h"

namespace cf::nav {

class NavSystem;

class NavMeshAgent : public ComponentOf<NavMeshAgent> {
 public:
  // Settings; the crowd reads them at the start of every step.
  float radius = 0.35f;          // > 0, at most the crowd's maxAgentRadius
  float height = 1.6f;           // > 0
  float baseOffset = 0;          // height of the object's origin above the mesh surface
  float speed = 3.5f;            // top speed, world units per second, >= 0
  float angularSpeed = 120;      // turn rate toward the walking direction, degrees per second
  float acceleration = 8;        // world units per second squared, >= 0
  float stoppingDistance = 0;    // stops this far before the destination, >= 0
  bool avoidOthers = true;       // steer around other agents, not only push apart on contact
  bool updatePosition = true;    // the agent moves its object
  bool updateRotation = true;    // the agent turns its object toward where it walks

  // In the crowd and standing on the mesh.
  bool isOnNavMesh() const;

  // Destination, snapped to the mesh below or near the point. False when the
  // agent is not on the mesh or there is no mesh near the point.
  bool setDestination(const Vec3& point);
  // The snapped destination; the object's position when there is none.
  Vec3 destination() const;
  bool hasPath() const;
  bool pathPending() const;
  void resetPath();
  // A stopped agent keeps its path but brakes and stands; kept while disabled.
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped);

  Vec3 velocity() const;          // world units per second
  Vec3 desiredVelocity() const;   // toward the path, after avoiding others
  // Path length left, as of the last crowd step (see Crowd::remainingDistance); 0 off the mesh.
  float remainingDistance() const;
  // Where the agent is in the crowd, at the object's height (baseOffset included).
  Vec3 nextPosition() const;

  // Moves the object (and the agent, when in the crowd) to the mesh point nearest
  // to position and clears the path. Works on a disabled agent too: it then joins
  // there when enabled. False when there is no mesh near position.
  bool warp(const Vec3& position);

  void onEnable() override;
  void onDisable() override;
  void fields(FieldVisitor& v) override;

  AgentParams params() const;

  // The agent's entry in the crowd, kept by NavSystem. A copy of the component
  // starts with none.
  struct Link {
    AgentId id;
    Vec3 written{0};     // object position the agent last wrote
    bool wrote = false;
    Link() = default;
    Link(const Link&) {}  // a cloned component is not in the crowd
    Link& operator=(const Link&) = default;
    void reset() { *this = Link{}; }
  };
  Link& link() { return link_; }
  const Link& link() const { return link_; }

 private:
  NavSystem* system() const;
  Crowd* crowd() const;

  bool stopped_ = false;
  Link link_;
};

}  // namespace cf::nav
