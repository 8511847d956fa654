// The physics world: rigid bodies, joints, particle ropes, layers, contact
// events and ray casts, on Bullet. It needs no engine core; the component layer
// (rigid_body.h, collider.h, joints, the physics system) sits on top of it.
//
// Everything is reached through generation-checked handles; a call with a
// stale handle is a broken contract (asserted) and does nothing in release.
// Units: world units (metres), kilograms, seconds; y is up.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/body_def.h"
#include "platform/physics/contact.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/handle.h"
#include "platform/physics/joint_def.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/pair_rule.h"
#include "platform/physics/rope_def.h"

namespace cf::physics {

struct WorldSettings {
  glm::vec3 gravity{0, -9.81f, 0};
  int solverIterations = 10;       // contact solver passes [Limit: >= 1]
  int substeps = 2;                // Bullet steps per step; more keep heavy chains stiff [Limit: 1..8]
  float sleepLinearSpeed = 0.1f;   // below this for 2 s a body may sleep (m/s)
  float sleepAngularSpeed = 0.1f;  // rad/s
  // A rope that collides with nothing and pulls on no body only shows; a world
  // that draws nothing (headless) need not step it.
  bool stepLookOnlyRopes = true;
};

struct RayHit {
  ShapeRef shape;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Gravity acts on dynamic bodies that use it, and on ropes (m/s^2).
  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);

  LayerMatrix layers() const;
  void setLayersCollide(int a, int b, bool collide);
  // A rule for one pair of bodies, over their layers; triggers stay triggers
  // and two bodies that cannot move still never pair. Takes effect at once.
  // The rule lasts while both bodies exist.
  PairRule pairRule(BodyId a, BodyId b) const;
  void setPairRule(BodyId a, BodyId b, PairRule rule);
  // Every rule of the body back to ByLayers.
  void clearPairRules(BodyId body);

  // Steps -----------------------------------------------------------------
  // One simulation step of dt seconds [Limit: > 0]:
  //   1. kinematic bodies take their new poses (their velocities follow),
  //   2. drag scales velocities by 1 / (1 + drag * dt),
  //   3. Bullet integrates forces, solves contacts, joints and ropes,
  //   4. touching pairs are turned into enter and exit events.
  void step(float dt);
  // Events of the last step, in the order the pairs were found.
  const std::vector<ContactEvent>& events() const;

  // Bodies ----------------------------------------------------------------
  BodyId createBody(const BodyDef& def);
  // Also destroys the body's joints and releases rope ends tied to it.
  void destroyBody(BodyId body);
  bool valid(BodyId body) const;
  std::size_t bodyCount() const;

  // A disabled body stays with its settings but is out of the simulation.
  bool enabled(BodyId body) const;
  void setEnabled(BodyId body, bool enabled);

  std::uint64_t userData(BodyId body) const;
  const std::vector<ShapeDef>& shapes(BodyId body) const;
  void setShapes(BodyId body, std::span<const ShapeDef> shapes);

  MotionType motion(BodyId body) const;
  // Keeps the pose; the velocity starts from rest either way.
  void setMotion(BodyId body, MotionType motion);
  float mass(BodyId body) const;
  void setMass(BodyId body, float kg);
  // Principal moments of inertia in the body's own axes while dynamic (kg m^2).
  glm::vec3 inertia(BodyId body) const;
  float drag(BodyId body) const;
  void setDrag(BodyId body, float perSecond);
  float angularDrag(BodyId body) const;
  void setAngularDrag(BodyId body, float perSecond);
  bool usesGravity(BodyId body) const;
  void setUseGravity(BodyId body, bool use);
  bool trigger(BodyId body) const;
  void setTrigger(BodyId body, bool trigger);
  int layer(BodyId body) const;
  void setLayer(BodyId body, int layer);
  void setFriction(BodyId body, float friction, float restitution);
  Axes frozenPosition(BodyId body) const;
  Axes frozenRotation(BodyId body) const;
  // Frozen axes keep their velocity at zero; forces do not move them.
  void setFreeze(BodyId body, Axes position, Axes rotation);

  glm::vec3 position(BodyId body) const;
  glm::quat rotation(BodyId body) const;
  // Puts the body at a pose at once, with no sweep and no velocity change.
  void teleport(BodyId body, const glm::vec3& position, const glm::quat& rotation);
  // Kinematic: the pose to reach over the next step (its velocity follows, so
  // contacts and joints feel the motion). Dynamic and static: a teleport.
  void moveTo(BodyId body, const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 velocity(BodyId body) const;
  void setVelocity(BodyId body, const glm::vec3& v);
  glm::vec3 angularVelocity(BodyId body) const;  // rad/s, world axes
  void setAngularVelocity(BodyId body, const glm::vec3& w);
  // Velocity of the body's material at a world point.
  glm::vec3 pointVelocity(BodyId body, const glm::vec3& worldPoint) const;

  // Forces wake the body; on static and kinematic bodies they do nothing.
  void addForce(BodyId body, const glm::vec3& f, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(BodyId body, const glm::vec3& f, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  // Torque in world axes; the mode reads as for forces with inertia for mass.
  void addTorque(BodyId body, const glm::vec3& t, ForceMode mode = ForceMode::Force);

  bool sleeping(BodyId body) const;
  void wakeUp(BodyId body);
  void sleep(BodyId body);

  // Joints ----------------------------------------------------------------
  JointId createFixedJoint(const FixedJointDef& def);
  JointId createCharacterJoint(const CharacterJointDef& def);
  void destroyJoint(JointId joint);
  bool valid(JointId joint) const;
  // New twist and swing axes (in the body's frame), keeping the rest pose.
  void setCharacterAxes(JointId joint, const glm::vec3& axis, const glm::vec3& swingAxis);
  void setCharacterLimits(JointId joint, float lowTwist, float highTwist, float swing1, float swing2);
  // World position of the joint point on each side; apart when the joint is strained.
  std::pair<glm::vec3, glm::vec3> jointAnchors(JointId joint) const;

  // Ropes -----------------------------------------------------------------
  RopeId createRope(const RopeDef& def);
  void destroyRope(RopeId rope);
  bool valid(RopeId rope) const;
  std::vector<glm::vec3> ropePoints(RopeId rope) const;
  std::size_t ropePointCount(RopeId rope) const;
  // Rest length along the particles.
  float ropeLength(RopeId rope) const;
  float ropeMass(RopeId rope) const;
  // Ties an end to a body at a point in the body's own frame. The rope and the
  // body pull on each other; a kinematic or static body holds the end in place.
  void attachRopeEnd(RopeId rope, RopeEnd end, BodyId body, const glm::vec3& localPoint);
  // Holds an end at a world point (moved there over the next step).
  void pinRopeEnd(RopeId rope, RopeEnd end, const glm::vec3& worldPoint);
  // Lets an end hang free.
  void releaseRopeEnd(RopeId rope, RopeEnd end);

  // Queries ---------------------------------------------------------------
  // Nearest shape along a ray; `layerMask` bit n admits layer n.
  std::optional<RayHit> raycast(const glm::vec3& from, const glm::vec3& direction, float maxDistance,
                                std::uint32_t layerMask = ~0u, bool hitTriggers = false) const;

  struct State;  // Bullet objects and our records; defined with the implementation

 private:
  std::unique_ptr<State> s_;
};

}  // namespace cf::physics
