// A rigid body on a game object. Its shape is made of the colliders on its
// object and on child objects that have no body of their own.
//
// Dynamic: moved by the simulation; each step writes the body's pose into the
// object's world transform (so a body part moves independently of its parent
// objects). If game code moves the object (or an ancestor) between steps, the
// body is put there before the next step, keeping its velocity.
// Kinematic: follows the object's world transform each step, with the velocity
// of that motion, so contacts and joints feel it.
//
// The body exists while the component is active and enabled; settings made
// before that are kept and applied when it is made. A copy (template
// instance) copies only the settings.
// Units: kilograms, metres, seconds; angular velocities in radians per second.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/body_def.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/fresh.h"
#include "platform/physics/handle.h"
#include "platform/physics/pair_rule.h"

namespace cf::physics {

class Collider;
class PhysicsSystem;

class RigidBody : public ComponentOf<RigidBody> {
 public:
  RigidBody() = default;
  RigidBody(const RigidBody& other) = default;
  ~RigidBody() override;

  // Settings -----------------------------------------------------------------
  float mass() const { return mass_; }
  void setMass(float kg);  // [Limit: > 0]
  float drag() const { return drag_; }
  void setDrag(float perSecond);  // v <- v / (1 + drag * dt) each step [Limit: >= 0]
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);  // 999 brakes a spin
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  // Keeps the pose; the body starts from rest either way.
  void setKinematic(bool kinematic);
  // A body out of the simulation keeps its settings, colliders and joints but
  // does not move, collide, trigger or stop rays; its joints wait with it. Put
  // back, it starts where its object is then, at rest. Cheap to switch. Made
  // for kinematic bodies: turning a body dynamic puts it back.
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);
  Axes frozenPosition() const { return freezePosition_; }
  Axes frozenRotation() const { return freezeRotation_; }
  // Per-axis locks in world axes: a frozen axis keeps zero velocity.
  void setFreeze(Axes position, Axes rotation);
  void freezeRotation(bool all) { setFreeze(freezePosition_, all ? Axes::all() : Axes::none()); }

  // State (zero while the body does not exist) ----------------------------------
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  Vec3 position() const;  // the body's own pose, as of the last step or move
  Quat rotation() const;
  Vec3 pointVelocity(const Vec3& worldPoint) const;
  // Principal moments of inertia in the object's axes (kg m^2); zero unless dynamic.
  Vec3 inertia() const;

  // Forces: ignored by kinematic bodies; each wakes a sleeping body.
  void addForce(const Vec3& f, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
  // Torque about the body's own axes ("along its right axis" is (t, 0, 0)).
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

  // Physics moves: a kinematic body travels there over the next step (with the
  // velocity that takes) and the object follows; a dynamic body is put there.
  void movePosition(const Vec3& p);
  void moveRotation(const Quat& q);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  // This body and `other` collide, or never do, whatever their layers
  // (PairRule); nothing while either is not built. The rule goes with the
  // body: rebuilt (disabled and enabled again), it starts without rules.
  void setPairRule(RigidBody& other, PairRule rule);
  void clearPairRules();

  // Colliders that make up this body's shape, in shape order.
  const std::vector<Collider*>& colliders() const { return live_->colliders; }

  // Engine side ----------------------------------------------------------------
  BodyId bodyId() const { return live_->id; }
  void attach(Collider& c);
  void detach(Collider& c);
  // Rebuilds the shape from the attached colliders (deferred during event delivery).
  void rebuildShapes();
  void syncIn();  // before a step: object pose, layer, kinematic targets -> body
  bool writesPose() const { return built() && simulated_ && (!kinematic_ || live_->moving); }
  void writePose();  // after a step: body pose -> object
  void readBack();   // after every body wrote: remember what the object now holds
  int depth() const;

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  struct Live {
    PhysicsSystem* system = nullptr;
    BodyId id;
    std::vector<Collider*> colliders;
    bool written = false;  // writtenPos/Rot hold the object's pose after our last write
    Vec3 writtenPos{0};
    Quat writtenRot{1, 0, 0, 0};
    Vec3 pushedPos{0};  // kinematic: last pose given to the body
    Quat pushedRot{1, 0, 0, 0};
    bool moving = false;  // a physics move waits for the next step
    Vec3 movePos{0};
    Quat moveRot{1, 0, 0, 0};
    bool reportedBlowUp = false;
  };
  BodyDef makeDef() const;
  void collectColliders();
  bool built() const { return live_->id && live_->system; }

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool simulated_ = true;
  Axes freezePosition_;
  Axes freezeRotation_;
  Fresh<Live> live_;
};

}  // namespace cf::physics
