// Joints: fixed joints and character (rag-doll) joints, both Bullet 6-DOF
// spring constraints with locked translation.
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <cassert>
#include <cmath>

#include "platform/physics/world_state.h"

namespace cf::physics {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kStopErp = 0.8f;

btRigidBody& bodyOrWorld(PhysicsWorld::State& s, BodyId id) {
  if (!id) return btTypedConstraint::getFixedBody();
  return *s.bodies.get(id)->body;
}

btTransform poseOf(PhysicsWorld::State& s, BodyId id) {
  if (!id) return btTransform::getIdentity();
  return s.bodies.get(id)->body->getWorldTransform();
}

// Joint frame in a: x the twist axis, y the swing axis, z their cross product.
btTransform characterFrame(const glm::vec3& anchor, glm::vec3 axis, glm::vec3 swing) {
  if (glm::length(axis) < 1e-6f) axis = {1, 0, 0};
  axis = glm::normalize(axis);
  swing = swing - axis * glm::dot(axis, swing);  // make it square to the twist axis
  if (glm::length(swing) < 1e-6f) {
    swing = glm::cross(axis, std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  }
  swing = glm::normalize(swing);
  const glm::vec3 third = glm::cross(axis, swing);
  btMatrix3x3 basis(axis.x, swing.x, third.x, axis.y, swing.y, third.y, axis.z, swing.z, third.z);
  return btTransform(basis, toBt(anchor));
}

// The frame in b that coincides with `frameA` when b is at its rest pose relative to a.
btTransform restFrameB(const JointRecord& j, const btTransform& frameA) {
  const btTransform bInA = toBt(j.restPosition, j.restRotation);
  return bInA.inverse() * frameA;
}

void applyLimits(btGeneric6DofSpring2Constraint& c, float low, float high, float s1, float s2) {
  low = std::clamp(low, -180.f, 0.f);
  high = std::clamp(high, 0.f, 180.f);
  s1 = std::clamp(s1, 0.f, 175.f);
  s2 = std::clamp(s2, 0.f, 85.f);  // the middle Euler axis cannot pass 90 degrees
  c.setAngularLowerLimit(btVector3(low, -s1, -s2) * kDegToRad);
  c.setAngularUpperLimit(btVector3(high, s1, s2) * kDegToRad);
}

}  // namespace

// In the solver only while both bodies are simulated and one of them moves
// freely: between two posed (kinematic) bodies a joint has nothing to do, and a
// rag doll walking or swimming has seventeen of them.
void PhysicsWorld::State::placeJoint(JointRecord& j) {
  auto simulated = [&](BodyId id) {
    const BodyRecord* r = bodies.get(id);
    return !id || (r && r->enabled);
  };
  auto dynamic = [&](BodyId id) {
    const BodyRecord* r = bodies.get(id);
    return r && r->motion == MotionType::Dynamic;
  };
  const bool in = simulated(j.a) && simulated(j.b) && (dynamic(j.a) || dynamic(j.b));
  if (in == j.inWorld) return;
  if (in)
    world->addConstraint(j.constraint, true);
  else
    world->removeConstraint(j.constraint);
  j.inWorld = in;
}

JointId PhysicsWorld::createFixedJoint(const FixedJointDef& def) {
  State& s = *s_;
  assert(s.bodies.contains(def.body) && "fixed joint needs a live body");
  assert((!def.connected || s.bodies.contains(def.connected)) && "stale connected body");
  if (!s.bodies.contains(def.body) || (def.connected && !s.bodies.contains(def.connected)) ||
      def.body == def.connected)
    return {};
  // The joint point sits at the connected body (a grip holds the hand where it is).
  const btTransform a = poseOf(s, def.body);
  const btTransform b = def.connected ? poseOf(s, def.connected) : a;
  const btTransform frameA = a.inverse() * b;
  auto* c = new btFixedConstraint(*s.bodies.get(def.body)->body, bodyOrWorld(s, def.connected), frameA,
                                  btTransform::getIdentity());
  c->setOverrideNumSolverIterations(std::max(1, def.solverIterations));
  // Bullet's default error correction (0.2 a step) lets loaded chains sag.
  for (int axis = 0; axis < 6; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, axis);

  JointRecord rec;
  rec.constraint = c;
  rec.kind = JointKind::Fixed;
  rec.a = def.body;
  rec.b = def.connected;
  s.placeJoint(rec);
  const JointId id = s.joints.add(rec);
  s.bodies.get(def.body)->joints.push_back(id);
  if (def.connected) s.bodies.get(def.connected)->joints.push_back(id);
  wakeUp(def.body);
  if (def.connected) wakeUp(def.connected);
  return id;
}

JointId PhysicsWorld::createCharacterJoint(const CharacterJointDef& def) {
  State& s = *s_;
  assert(s.bodies.contains(def.body) && "character joint needs a live body");
  assert((!def.connected || s.bodies.contains(def.connected)) && "stale connected body");
  if (!s.bodies.contains(def.body) || (def.connected && !s.bodies.contains(def.connected)) ||
      def.body == def.connected)
    return {};
  JointRecord rec;
  rec.kind = JointKind::Character;
  rec.a = def.body;
  rec.b = def.connected;
  rec.anchor = def.anchor;
  rec.axis = def.axis;
  rec.swingAxis = def.swingAxis;
  const btTransform a = poseOf(s, def.body);
  const btTransform bInA = a.inverse() * poseOf(s, def.connected);
  rec.restPosition = toGlm(bInA.getOrigin());
  rec.restRotation = toGlm(bInA.getRotation());

  const btTransform frameA = characterFrame(def.anchor, def.axis, def.swingAxis);
  auto* c = new btGeneric6DofSpring2Constraint(*s.bodies.get(def.body)->body, bodyOrWorld(s, def.connected),
                                               frameA, restFrameB(rec, frameA), RO_XZY);
  c->setLinearLowerLimit(btVector3(0, 0, 0));
  c->setLinearUpperLimit(btVector3(0, 0, 0));
  applyLimits(*c, def.lowTwist, def.highTwist, def.swing1, def.swing2);
  c->setOverrideNumSolverIterations(std::max(1, def.solverIterations));
  // A hand carrying a whole figure must not let the arm come apart.
  for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, kStopErp, axis);

  rec.constraint = c;
  s.placeJoint(rec);
  const JointId id = s.joints.add(rec);
  s.bodies.get(def.body)->joints.push_back(id);
  if (def.connected) s.bodies.get(def.connected)->joints.push_back(id);
  wakeUp(def.body);
  if (def.connected) wakeUp(def.connected);
  return id;
}

void PhysicsWorld::destroyJoint(JointId id) {
  State& s = *s_;
  JointRecord* j = s.joints.get(id);
  assert(j && "stale or null joint handle");
  if (!j) return;
  if (j->inWorld) s.world->removeConstraint(j->constraint);
  delete j->constraint;
  for (BodyId side : {j->a, j->b}) {
    BodyRecord* r = s.bodies.get(side);
    if (!r) continue;
    std::erase(r->joints, id);
    if (r->motion == MotionType::Dynamic) r->body->activate(true);  // the part below must fall
  }
  s.joints.remove(id);
}

bool PhysicsWorld::valid(JointId id) const { return s_->joints.contains(id); }

void PhysicsWorld::setCharacterAxes(JointId id, const glm::vec3& axis, const glm::vec3& swingAxis) {
  JointRecord* j = s_->joints.get(id);
  assert(j && j->kind == JointKind::Character && "not a character joint");
  if (!j || j->kind != JointKind::Character) return;
  j->axis = axis;
  j->swingAxis = swingAxis;
  auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j->constraint);
  const btTransform frameA = characterFrame(j->anchor, axis, swingAxis);
  c->setFrames(frameA, restFrameB(*j, frameA));
  wakeUp(j->a);
}

void PhysicsWorld::setCharacterLimits(JointId id, float lowTwist, float highTwist, float swing1,
                                      float swing2) {
  JointRecord* j = s_->joints.get(id);
  assert(j && j->kind == JointKind::Character && "not a character joint");
  if (!j || j->kind != JointKind::Character) return;
  applyLimits(*static_cast<btGeneric6DofSpring2Constraint*>(j->constraint), lowTwist, highTwist, swing1,
              swing2);
  wakeUp(j->a);
}

std::pair<glm::vec3, glm::vec3> PhysicsWorld::jointAnchors(JointId id) const {
  const JointRecord* j = s_->joints.get(id);
  assert(j && "stale or null joint handle");
  if (!j) return {};
  auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j->constraint);
  const btTransform a = c->getRigidBodyA().getWorldTransform() * c->getFrameOffsetA();
  const btTransform b = c->getRigidBodyB().getWorldTransform() * c->getFrameOffsetB();
  return {toGlm(a.getOrigin()), toGlm(b.getOrigin())};
}

}  // namespace cf::physics
