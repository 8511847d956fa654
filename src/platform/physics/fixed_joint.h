// Holds the connected body where it was, relative to this object's body, when
// the joint was made (a grip).
#pragma once

#include "platform/physics/joint.h"

namespace cf::physics {

class FixedJoint : public Joint {
 public:
  using KeySelf = FixedJoint;
  bool isA(TypeKey key) const override { return key == typeKey<FixedJoint>() || Joint::isA(key); }
  std::unique_ptr<Component> clone() const override { return std::make_unique<FixedJoint>(*this); }
  int solverIterations() const { return iterations_; }
  void setSolverIterations(int n);  // higher keeps long chains stiff [Limit: >= 1]
  void fields(FieldVisitor& visitor) override;

 protected:
  JointId create(PhysicsWorld& world, BodyId body, BodyId connected) override;

 private:
  int iterations_ = 30;
};

}  // namespace cf::physics
