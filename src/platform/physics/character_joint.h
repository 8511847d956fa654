// A rag-doll joint: a ball joint with twist and swing limits. The axes are in
// this object's own frame; the pose at creation is the rest pose, and a new
// axis set at run time keeps it. Angles are degrees.
#pragma once

#include "platform/core/math.h"
#include "platform/physics/joint.h"

namespace cf::physics {

class CharacterJoint : public Joint {
 public:
  using KeySelf = CharacterJoint;
  bool isA(TypeKey key) const override { return key == typeKey<CharacterJoint>() || Joint::isA(key); }
  std::unique_ptr<Component> clone() const override { return std::make_unique<CharacterJoint>(*this); }

  const Vec3& axis() const { return axis_; }
  const Vec3& swingAxis() const { return swingAxis_; }
  // Twist axis and first swing axis; takes effect at once on a made joint.
  void setAxis(const Vec3& axis);
  void setSwingAxis(const Vec3& swingAxis);
  const Vec3& anchor() const { return anchor_; }
  void setAnchor(const Vec3& anchor);  // joint point in the object's own frame (scaled)

  float lowTwistLimit() const { return lowTwist_; }
  float highTwistLimit() const { return highTwist_; }
  float swing1Limit() const { return swing1_; }
  float swing2Limit() const { return swing2_; }
  // low [-180, 0], high [0, 180], swing1 [0, 175] about swingAxis, swing2 [0, 85].
  void setLimits(float lowTwist, float highTwist, float swing1, float swing2);

  void fields(FieldVisitor& visitor) override;

 protected:
  JointId create(PhysicsWorld& world, BodyId body, BodyId connected) override;

 private:
  void pushAxes();
  Vec3 axis_{1, 0, 0};
  Vec3 swingAxis_{0, 1, 0};
  Vec3 anchor_{0};
  float lowTwist_ = -20;
  float highTwist_ = 70;
  float swing1_ = 40;
  float swing2_ = 40;
};

}  // namespace cf::physics
