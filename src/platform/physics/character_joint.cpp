/*
 * Stores a rag-doll joint's settings and carries them to the physics world. Axis and limit changes
 * go straight to a joint that already exists, while an anchor change drops it, so that create runs
 * again with the stored values. With no joint yet, the setters only store.
 */
#include "platform/physics/character_joint.h"

#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"

namespace cf::physics {

void CharacterJoint::setAxis(const Vec3& axis) {
  axis_ = axis;
  pushAxes();
}

void CharacterJoint::setSwingAxis(const Vec3& swingAxis) {
  swingAxis_ = swingAxis;
  pushAxes();
}

void CharacterJoint::pushAxes() {
  PhysicsWorld* w = world();
  if (w && jointId() && w->valid(jointId())) w->setCharacterAxes(jointId(), axis_, swingAxis_);
}

void CharacterJoint::setAnchor(const Vec3& anchor) {
  anchor_ = anchor;
  drop();  // the anchor fixes the frames: remade before the next step
}

void CharacterJoint::setLimits(float lowTwist, float highTwist, float swing1, float swing2) {
  lowTwist_ = lowTwist;
  highTwist_ = highTwist;
  swing1_ = swing1;
  swing2_ = swing2;
  PhysicsWorld* w = world();
  if (w && jointId() && w->valid(jointId()))
    w->setCharacterLimits(jointId(), lowTwist, highTwist, swing1, swing2);
}

JointId CharacterJoint::create(PhysicsWorld& w, BodyId body, BodyId connected) {
  CharacterJointDef d;
  d.body = body;
  d.connected = connected;
  // Bodies carry no scale, so the anchor is scaled here, axis by axis: (0, 1, 0) at world scale 2
  // becomes (0, 2, 0).
  d.anchor = anchor_ * transform().lossyScale();
  d.axis = axis_;
  d.swingAxis = swingAxis_;
  d.lowTwist = lowTwist_;
  d.highTwist = highTwist_;
  d.swing1 = swing1_;
  d.swing2 = swing2_;
  return w.createCharacterJoint(d);
}

void CharacterJoint::fields(FieldVisitor& v) {
  Joint::fields(v);
  v.visit("axis", axis_);
  v.visit("swingAxis", swingAxis_);
  v.visit("anchor", anchor_);
  v.visit("lowTwistLimit", lowTwist_);
  v.visit("highTwistLimit", highTwist_);
  v.visit("swing1Limit", swing1_);
  v.visit("swing2Limit", swing2_);
}

}  // namespace cf::physics
