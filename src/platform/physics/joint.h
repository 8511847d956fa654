// Joints between the rigid body on this object and a connected body (or the
// world when there is none). Made before the first step in which both bodies
// exist, from their poses at that moment (after objects moved by the game in
// this frame are synced); destroyed with the component, and remade if either
// body is remade or another connected body is set. While the connected body is set but gone,
// the joint holds nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/fresh.h"
#include "platform/physics/handle.h"

namespace cf::physics {

class PhysicsSystem;
class PhysicsWorld;
class RigidBody;

class Joint : public Component {
 public:
  using KeySelf = Joint;
  bool isA(TypeKey key) const override { return key == typeKey<Joint>() || Component::isA(key); }
  Joint() = default;
  Joint(const Joint& other) = default;
  ~Joint() override;

  RigidBody* connectedBody() const;
  void setConnectedBody(RigidBody* body);
  bool connectedToWorld() const { return !hadConnected_; }

  // Engine side ----------------------------------------------------------------
  // Makes, remakes or drops the library joint to match the bodies as they are now.
  void update();
  JointId jointId() const { return live_->id; }

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 protected:
  virtual JointId create(PhysicsWorld& world, BodyId body, BodyId connected) = 0;
  PhysicsWorld* world() const;
  void drop();

 private:
  struct Live {
    PhysicsSystem* system = nullptr;
    JointId id;
    BodyId body, connected;
    Ref<RigidBody> own;  // the body on this object, found once (a search per step costs)
  };
  RigidBody* ownBody();
  Ref<RigidBody> connected_;
  bool hadConnected_ = false;  // a connected body was given (it may be gone now)
  Fresh<Live> live_;
};

}  // namespace cf::physics
