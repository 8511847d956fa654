// The physics service of a world: owns the Bullet world and, once per fixed
// step (after every fixedUpdate), runs
//   1. pose sync in: moved objects, kinematic targets, layers -> bodies; joints made,
//   2. step hooks (ropes) before the step,
//   3. one simulation step of the fixed dt,
//   4. pose sync out: dynamic bodies -> their objects' world transforms,
//   5. step hooks after the step,
//   6. trigger-enter, trigger-exit and collision-enter events to the behaviours
//      on each collider's object and on its body's object,
//   7. structural changes made by those callbacks (removed bodies, reshaped
//      bodies, dropped joints), which wait until every event is out.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/physics/physics_world.h"

namespace cf {
class World;
}

namespace cf::physics {

class Collider;
class Joint;
class RigidBody;

struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  // null for a static collider
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

// Work that the rope module (or anything simulated with the bodies) hooks
// around each step.
class StepHook {
 public:
  virtual ~StepHook() = default;
  virtual void beforeStep(float dt) {}
  virtual void afterStep(float dt) {}
};

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(const WorldSettings& settings = {});
  ~PhysicsSystem() override;

  // The world's physics service; made and registered on first use. The app
  // should install it at start-up so that no system is added mid-frame.
  static PhysicsSystem& of(World& world);
  static PhysicsSystem& install(World& world, const WorldSettings& settings = {});

  PhysicsWorld& physics() { return physics_; }
  const PhysicsWorld& physics() const { return physics_; }

  Vec3 gravity() const { return physics_.gravity(); }
  void setGravity(const Vec3& g) { physics_.setGravity(g); }
  // Layers 0..31; all pairs collide until told otherwise.
  void setLayerCollision(int a, int b, bool collide) { physics_.setLayersCollide(a, b, collide); }
  bool layersCollide(int a, int b) const { return physics_.layers().collides(a, b); }

  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = ~0u, bool hitTriggers = false) const;

  void fixedStep(float dt) override;

  // Engine side ----------------------------------------------------------------
  void add(RigidBody& body);
  void remove(RigidBody& body);
  void add(Collider& standalone);
  void remove(Collider& standalone);
  void add(Joint& joint);
  void remove(Joint& joint);
  void addHook(StepHook& hook);
  void removeHook(StepHook& hook);
  // Runs `change` now, or after event delivery if events are being delivered.
  void whenSafe(std::function<void()> change);
  bool delivering() const { return delivering_; }
  std::size_t bodyCount() const { return bodies_.size(); }

 private:
  void syncIn();
  void syncOut();
  void deliver();
  void flushDeferred();

  PhysicsWorld physics_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> standalone_;
  std::vector<Joint*> joints_;
  std::vector<StepHook*> hooks_;
  std::vector<std::pair<int, RigidBody*>> writeOrder_;  // scratch: (depth, body), parents first
  std::vector<std::function<void()>> deferred_;
  bool delivering_ = false;
};

}  // namespace cf::physics
