// Inside of PhysicsWorld, shared by its implementation files. Bullet types are
// only named here (forward declarations); the .cpp files include Bullet.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/pair_tracker.h"
#include "platform/physics/physics_world.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionShape;
class btConstraintSolver;
class btOverlapFilterCallback;
class btQuaternion;
class btRigidBody;
class btSoftBody;
class btSoftRigidDynamicsWorld;
class btTransform;
class btTypedConstraint;
class btVector3;

namespace cf::physics {

// Bullet <-> glm.
btVector3 toBt(const glm::vec3& v);
btQuaternion toBt(const glm::quat& q);
btTransform toBt(const glm::vec3& p, const glm::quat& q);
glm::vec3 toGlm(const btVector3& v);
glm::quat toGlm(const btQuaternion& q);

// What a Bullet collision object is, kept in its user index 2.
enum class ObjectKind : int { None = 0, Body = 1, Rope = 2 };

struct BodyRecord {
  btRigidBody* body = nullptr;              // owned
  btCollisionShape* shape = nullptr;        // owned; a compound when `children` is not empty
  std::vector<btCollisionShape*> children;  // owned
  std::vector<ShapeDef> shapes;
  glm::vec3 unitInertia{0.1f};  // inertia per kilogram of the shapes (kg m^2 / kg)
  MotionType motion = MotionType::Dynamic;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool trigger = false;
  int layer = 0;
  Axes freezePosition, freezeRotation;
  bool enabled = true;
  bool inWorld = false;
  std::uint64_t userData = 0;
  std::vector<JointId> joints;
  std::vector<std::uint32_t> ruled;  // slots of the bodies this one has a pair rule with
};

enum class JointKind { Fixed, Character };

struct JointRecord {
  btTypedConstraint* constraint = nullptr;  // owned
  JointKind kind = JointKind::Fixed;
  BodyId a, b;  // b is null for a joint to the world
  // Character joints: the rest pose of b in a's frame, and the anchor in a.
  glm::vec3 restPosition{0.0f};
  glm::quat restRotation{1, 0, 0, 0};
  glm::vec3 anchor{0.0f};
  glm::vec3 axis{1, 0, 0}, swingAxis{0, 1, 0};
  bool inWorld = false;  // the solver sees it only while it can move something (placeJoint)
};

enum class RopeEndMode { Free, Body, Pin };

struct RopeEndState {
  RopeEndMode mode = RopeEndMode::Free;
  BodyId body;
  glm::vec3 point{0.0f};  // local point on the body, or the pin's world point
  // On a body that forces do not move (kinematic, static): the end node is
  // made massless and steered onto the body's point, as a pin is.
  bool held = false;
};

struct RopeRecord {
  btSoftBody* body = nullptr;  // owned
  RopeDef def;
  float length = 0;
  float particleMass = 0;
  RopeEndState ends[2];
  // A rope that collides with nothing stays out of the Bullet world and is
  // stepped after each internal step (stepLooseRopes): in the world it took an
  // object slot and a broadphase leaf, and so moved the order in which Bullet
  // solves the bodies, a look changing how the game plays.
  bool inWorld() const { return def.collides; }
};

struct PhysicsWorld::State {
  explicit State(const WorldSettings& settings);
  ~State();

  WorldSettings settings;
  std::unique_ptr<btCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btConstraintSolver> solver;
  std::unique_ptr<btSoftRigidDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  SlotPool<BodyRecord, BodyTag> bodies;
  SlotPool<JointRecord, JointTag> joints;
  SlotPool<RopeRecord, RopeTag> ropes;
  LayerMatrix layers;
  // Pair rules by the two slot indices, the lower one in the high half.
  std::unordered_map<std::uint64_t, PairRule> pairRules;
  PairTracker pairs;
  std::vector<ContactEvent> events;
  float lastDt = 0.02f;

  // Record of a live handle; null (and an assert) for a stale one.
  BodyRecord* find(BodyId id);
  const BodyRecord* find(BodyId id) const;
  static std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32 | b) : (std::uint64_t(b) << 32 | a);
  }
  PairRule ruleOf(std::uint32_t a, std::uint32_t b) const {
    if (pairRules.empty()) return PairRule::ByLayers;
    const auto it = pairRules.find(pairKey(a, b));
    return it == pairRules.end() ? PairRule::ByLayers : it->second;
  }
  // Drops the body's rules (it is going away, or giving them back).
  void forgetRules(std::uint32_t index);
  // Out of the Bullet world and back in, so that its pairs are filtered again.
  void readd(BodyRecord& r);
  void addToWorld(BodyRecord& r);
  void removeFromWorld(BodyRecord& r);
  void applyMotion(BodyRecord& r);
  void detachRopesFrom(BodyId id);
  void wakeJointed(BodyRecord& r);
  // Puts a joint into the Bullet world, or takes it out, as its bodies are.
  void placeJoint(JointRecord& j);
  // Moves pinned rope ends toward their pins over the coming step of dt.
  void prepareRopes(float dt);
  // One internal step of dt for the ropes outside the Bullet world.
  void stepLooseRopes(float dt);
};

}  // namespace cf::physics
