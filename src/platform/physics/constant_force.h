// Pushes the rigid body on its object with the same force and torque every
// physics step: in world axes, and in the body's own axes.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::physics {

class ConstantForce : public BehaviourOf<ConstantForce> {
 public:
  void fixedUpdate() override;

  Vec3 force{0};           // newtons, world axes
  Vec3 relativeForce{0};   // newtons, the body's axes
  Vec3 torque{0};          // newton metres, world axes
  Vec3 relativeTorque{0};  // newton metres, the body's axes

  void fields(FieldVisitor& v) override {
    v.visit("force", force);
    v.visit("relativeForce", relativeForce);
    v.visit("torque", torque);
    v.visit("relativeTorque", relativeTorque);
  }
};

}  // namespace cf::physics
