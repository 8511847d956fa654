// Rigid bodies of the physics world: shapes, motion types, mass, drag,
// freezes, poses, velocities and forces.
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "platform/physics/world_state.h"

namespace cf::physics {

namespace {

void warn(const char* what) { std::fprintf(stderr, "physics: %s\n", what); }

// Bullet multiplies motion by this per axis: with only y frozen it is (1, 0, 1).
btVector3 factor(Axes frozen) { return {frozen.x ? 0.f : 1.f, frozen.y ? 0.f : 1.f, frozen.z ? 0.f : 1.f}; }

// An exact comparison: a pose that is off by rounding merely goes into a compound.
bool isIdentity(const ShapeDef& s) { return s.center == glm::vec3(0) && s.rotation == glm::quat(1, 0, 0, 0); }

btCollisionShape* makeConvex(const ShapeDef& s) {
  switch (s.kind) {
    case ShapeKind::Box:
      return new btBoxShape(toBt(s.halfExtents));
    case ShapeKind::Sphere:
      return new btSphereShape(s.radius);
    case ShapeKind::Capsule: {
      // Bullet's capsule height leaves out the two caps. Height 2 with radius 0.5 gives a cylinder
      // of 1; height 0.8 with radius 0.5 gives 0, which is a sphere.
      const float cylinder = std::max(0.f, s.height - 2 * s.radius);
      if (s.axis == 0) return new btCapsuleShapeX(s.radius, cylinder);
      if (s.axis == 2) return new btCapsuleShapeZ(s.radius, cylinder);
      return new btCapsuleShape(s.radius, cylinder);
    }
    case ShapeKind::Plane:
      break;
  }
  // buildShapes sends planes to makePlane or drops them, so it never gets this null.
  return nullptr;
}

// The plane's pose folded into its normal and offset, so it needs no compound.
btCollisionShape* makePlane(const ShapeDef& s) {
  const glm::vec3 n = glm::normalize(s.rotation * glm::vec3(0, 1, 0));
  // A plane centred at (0, 2, 0) without rotation becomes normal (0, 1, 0) with offset 2.
  return new btStaticPlaneShape(toBt(n), glm::dot(n, s.center));
}

// A compound does not own its children, so they are deleted one by one. The body still points at
// the old shape until it is given a new one or deleted.
void freeShapes(BodyRecord& r) {
  for (btCollisionShape* c : r.children) delete c;
  r.children.clear();
  delete r.shape;
  r.shape = nullptr;
}

// Builds r.shape from r.shapes: one shape alone when it sits at the origin,
// otherwise a compound whose child i is shape i.
void buildShapes(BodyRecord& r) {
  // The old shape goes first, so a body that already exists must be out of the world here, and the
  // caller must pass it the new r.shape afterwards.
  freeShapes(r);
  for (ShapeDef& s : r.shapes) {
    const char* error = nullptr;
    s = sanitized(s, &error);
    if (error) warn(error);
  }
  bool hasPlane = false;
  for (const ShapeDef& s : r.shapes) hasPlane = hasPlane || s.kind == ShapeKind::Plane;
  if (hasPlane && (r.shapes.size() != 1 || r.motion != MotionType::Static)) {
    assert(false && "a plane shape must be the only shape of a static body");
    warn("a plane shape must be the only shape of a static body; dropped");
    // Erased before any child is made, so child and shape indices still agree. The list may end up
    // empty.
    std::erase_if(r.shapes, [](const ShapeDef& s) { return s.kind == ShapeKind::Plane; });
  }

  if (r.shapes.size() == 1 && (r.shapes[0].kind == ShapeKind::Plane || isIdentity(r.shapes[0]))) {
    const ShapeDef& s = r.shapes[0];
    r.shape = s.kind == ShapeKind::Plane ? makePlane(s) : makeConvex(s);
  } else {
    // An empty list comes here too: a compound without children gives the body a valid shape that
    // touches nothing.
    auto* compound = new btCompoundShape(true, static_cast<int>(r.shapes.size()));
    for (const ShapeDef& s : r.shapes) {
      btCollisionShape* child = makeConvex(s);
      r.children.push_back(child);
      compound->addChildShape(toBt(s.center, s.rotation), child);
    }
    r.shape = compound;
  }

  // Inertia is worked out for 1 kg, so a change of mass only has to scale it. Shape centres do not
  // move the centre of mass, which stays at the body's origin.
  btVector3 inertia(0, 0, 0);
  if (r.shapes.empty()) {
    // From 2/5 of mass times radius squared: 0.4 * 1 * 0.5 * 0.5 = 0.1.
    inertia = btVector3(0.1f, 0.1f, 0.1f);  // a half-metre ball, so a shapeless body still turns
  } else if (r.shapes[0].kind != ShapeKind::Plane) {
    r.shape->calculateLocalInertia(1, inertia);
  }
  r.unitInertia = toGlm(inertia);
}

// Distance a body may travel in a step before Bullet sweeps it (no tunnelling).
float ccdRadius(const BodyRecord& r) {
  // Zero turns sweeping off.
  if (r.shapes.empty() || r.shapes[0].kind == ShapeKind::Plane) return 0;
  btVector3 lo, hi;
  r.shape->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  // The thinnest direction decides: a box with half extents (0.5, 0.1, 1) gives 0.1.
  return std::min({half.x(), half.y(), half.z()});
}

}  // namespace

// Brings Bullet's flags, mass, gravity, factors and sleep state in line with
// the record. The body must be out of the Bullet world while this runs.
void PhysicsWorld::State::applyMotion(BodyRecord& r) {
  btRigidBody* b = r.body;
  const bool dynamic = r.motion == MotionType::Dynamic;
  // setMassProps(0) sets the static flag itself; the flags are written after it.
  if (dynamic)
    b->setMassProps(r.mass, toBt(r.unitInertia * r.mass));
  else
    b->setMassProps(0, btVector3(0, 0, 0));
  // setMassProps changes the inertia in body axes only; this carries it over to world axes for the
  // present rotation.
  b->updateInertiaTensor();

  // Only the three flags decided here are cleared, so any others on the body survive.
  int flags = b->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (r.motion == MotionType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (r.motion == MotionType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // A trigger still produces contacts, but they push nothing.
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b->setCollisionFlags(flags);

  // Bullet stores gravity as a force (mass times g): set it after the mass.
  if (dynamic && r.useGravity) {
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // With 2 kg and a world gravity of -9.81 the stored force is -19.62.
    b->setGravity(world->getGravity());
  } else {
    // Without this flag Bullet would give a dynamic body the world's gravity again each time it is
    // added.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
  b->setLinearFactor(dynamic ? factor(r.freezePosition) : btVector3(1, 1, 1));
  b->setAngularFactor(dynamic ? factor(r.freezeRotation) : btVector3(1, 1, 1));
  // Bullet's own damping stays off; drag lives in the record, where setDrag and setAngularDrag
  // change it.
  b->setDamping(0, 0);
  b->setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);

  const float ccd = dynamic ? ccdRadius(r) : 0;
  b->setCcdMotionThreshold(ccd);
  // The swept sphere is kept smaller than the body: a threshold of 0.1 gives a radius of 0.08.
  b->setCcdSweptSphereRadius(ccd * 0.8f);

  // A kinematic body's velocity is only worked out while it is awake.
  if (r.motion == MotionType::Kinematic)
    b->forceActivationState(DISABLE_DEACTIVATION);
  else
    b->forceActivationState(ACTIVE_TAG);
  // The time spent at rest counts from zero again, so a dynamic body leaves here awake and stays
  // so for a while.
  b->setDeactivationTime(0);
}

// May be called at any time: a body already in the world or disabled is left as it is. The
// explicit group and mask replace Bullet's defaults, under which static and kinematic bodies do
// not pair with each other.
void PhysicsWorld::State::addToWorld(BodyRecord& r) {
  if (r.inWorld || !r.enabled) return;
  world->addRigidBody(r.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  r.inWorld = true;
}

// Leaves r.enabled alone, so callers can take a body out, change it and put it back.
void PhysicsWorld::State::removeFromWorld(BodyRecord& r) {
  if (!r.inWorld) return;
  world->removeRigidBody(r.body);
  r.inWorld = false;
}

// Going out and in drops the pairs Bullet has stored, so they are filtered afresh. A body outside
// the world needs none of this.
void PhysicsWorld::State::readd(BodyRecord& r) {
  if (!r.inWorld) return;
  removeFromWorld(r);
  addToWorld(r);
  // What it rested on may no longer hold it.
  if (r.motion == MotionType::Dynamic) r.body->activate(true);
}

// The order matters: the record comes first because the Bullet body carries its index, then the
// shape the body is made with, then the motion settings, and last the entry into the world.
BodyId PhysicsWorld::createBody(const BodyDef& def) {
  BodyRecord init;
  init.shapes = def.shapes;
  init.motion = def.motion;
  init.mass = def.mass;
  // Written as a negated test so that NaN is caught as well as zero and negative mass.
  if (!(init.mass > 0) || !std::isfinite(init.mass)) {
    warn("body mass must be > 0; using 1 kg");
    init.mass = 1;
  }
  init.drag = std::max(0.f, def.drag);
  init.angularDrag = std::max(0.f, def.angularDrag);
  init.useGravity = def.useGravity;
  init.trigger = def.trigger;
  // An invalid layer stops a debug build at the assert below; otherwise the body lands on layer 0.
  init.layer = LayerMatrix::valid(def.layer) ? def.layer : 0;
  assert(LayerMatrix::valid(def.layer) && "physics layer out of 0..31");
  init.freezePosition = def.freezePosition;
  init.freezeRotation = def.freezeRotation;
  init.enabled = def.enabled;
  init.userData = def.userData;

  const BodyId id = s_->bodies.add(std::move(init));
  BodyRecord& r = *s_->bodies.get(id);
  buildShapes(r);
  // Mass 0 is a placeholder until applyMotion sets the real one. There is no motion state, so
  // poses are read from and written to the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape);
  info.m_startWorldTransform = toBt(def.position, glm::normalize(def.rotation));
  info.m_friction = def.friction;
  info.m_restitution = def.restitution;
  r.body = new btRigidBody(info);
  // Leads from a Bullet object back to its record; wakeJointed depends on it.
  r.body->setUserIndex(static_cast<int>(id.index));
  r.body->setUserIndex2(static_cast<int>(ObjectKind::Body));
  s_->applyMotion(r);
  s_->addToWorld(r);
  return id;
}

void PhysicsWorld::destroyBody(BodyId id) {
  BodyRecord* r = s_->find(id);
  if (!r) return;
  // A copy, so the loop holds even if destroyJoint edits the body's own list. Joints must go
  // before the body, since Bullet constraints refer to it.
  const std::vector<JointId> joints = r->joints;
  for (JointId j : joints) destroyJoint(j);
  s_->detachRopesFrom(id);
  s_->forgetRules(id.index);
  // Looked up again rather than trusting the pointer across the calls above.
  r = s_->bodies.get(id);
  s_->removeFromWorld(*r);
  // The body points at its shape, so the shape is freed after it.
  delete r->body;
  freeShapes(*r);
  s_->bodies.remove(id);
}

bool PhysicsWorld::valid(BodyId id) const { return s_->bodies.contains(id); }
std::size_t PhysicsWorld::bodyCount() const { return s_->bodies.size(); }

bool PhysicsWorld::enabled(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r && r->enabled;
}

void PhysicsWorld::setEnabled(BodyId id, bool on) {
  BodyRecord* r = s_->find(id);
  if (!r || r->enabled == on) return;
  r->enabled = on;
  if (on) {
    // Otherwise a kinematic body moved while disabled would have that whole move read as velocity
    // in its first step.
    r->body->setInterpolationWorldTransform(r->body->getWorldTransform());
    s_->applyMotion(*r);
    s_->addToWorld(*r);
  } else {
    s_->removeFromWorld(*r);
  }
  // In both directions the joints are placed again, once the body has entered or left the world.
  const std::vector<JointId> joints = r->joints;
  for (JointId j : joints)
    if (JointRecord* jr = s_->joints.get(j)) s_->placeJoint(*jr);
}

std::uint64_t PhysicsWorld::userData(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? r->userData : 0;
}

// Returns the list as kept after sanitizing and dropping, which can differ from what was passed
// in. An unknown id gives a shared empty list. The reference points into the record, so do not
// hold it across changes to bodies.
const std::vector<ShapeDef>& PhysicsWorld::shapes(BodyId id) const {
  static const std::vector<ShapeDef> none;
  const BodyRecord* r = s_->find(id);
  return r ? r->shapes : none;
}

void PhysicsWorld::setShapes(BodyId id, std::span<const ShapeDef> shapes) {
  BodyRecord* r = s_->find(id);
  if (!r) return;
  // A disabled body gets its new shapes too but stays out of the world.
  const bool was = r->inWorld;
  s_->removeFromWorld(*r);
  r->shapes.assign(shapes.begin(), shapes.end());
  buildShapes(*r);
  r->body->setCollisionShape(r->shape);
  // Inertia and sweep distance come from the shape, so they are applied again.
  s_->applyMotion(*r);
  if (was) s_->addToWorld(*r);
}

MotionType PhysicsWorld::motion(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? r->motion : MotionType::Static;
}

void PhysicsWorld::setMotion(BodyId id, MotionType m) {
  BodyRecord* r = s_->find(id);
  if (!r || r->motion == m) return;
  // Flipping flags in place leaves Bullet's groups and lists stale: out, change, back in.
  const bool was = r->inWorld;
  s_->removeFromWorld(*r);
  r->motion = m;
  const bool hasPlane = std::any_of(r->shapes.begin(), r->shapes.end(),
                                    [](const ShapeDef& s) { return s.kind == ShapeKind::Plane; });
  // The plane leaves the record for good: going back to Static later does not restore it.
  if (hasPlane && m != MotionType::Static) {
    buildShapes(*r);  // drops the plane, with a warning
    r->body->setCollisionShape(r->shape);
  }
  s_->applyMotion(*r);
  // The body starts its new motion type at rest. The interpolation pose and velocities are reset
  // as well, so no earlier movement is taken for speed in the next step.
  r->body->setLinearVelocity(btVector3(0, 0, 0));
  r->body->setAngularVelocity(btVector3(0, 0, 0));
  r->body->setInterpolationWorldTransform(r->body->getWorldTransform());
  r->body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  r->body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  r->body->clearForces();
  if (was) s_->addToWorld(*r);
  const std::vector<JointId> joints = r->joints;
  for (JointId j : joints)
    if (JointRecord* jr = s_->joints.get(j)) s_->placeJoint(*jr);
}

float PhysicsWorld::mass(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? r->mass : 0;
}

// Diagonal inertia about the body's own axes; a shapeless body of 3 kg gives 0.3 on each. Bodies
// that are not dynamic give zero.
glm::vec3 PhysicsWorld::inertia(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r && r->motion == MotionType::Dynamic ? r->unitInertia * r->mass : glm::vec3(0);
}

void PhysicsWorld::setMass(BodyId id, float kg) {
  BodyRecord* r = s_->find(id);
  if (!r) return;
  if (!(kg > 0) || !std::isfinite(kg)) {
    assert(false && "body mass must be > 0");
    warn("body mass must be > 0; unchanged");
    return;
  }
  r->mass = kg;
  // Other motion types just remember the mass; applyMotion uses it if the body becomes dynamic.
  if (r->motion != MotionType::Dynamic) return;
  r->body->setMassProps(kg, toBt(r->unitInertia * kg));
  r->body->updateInertiaTensor();
  // setGravity multiplies by the mass it finds, so it follows setMassProps.
  if (r->useGravity) r->body->setGravity(s_->world->getGravity());
}

float PhysicsWorld::drag(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? r->drag : 0;
}
void PhysicsWorld::setDrag(BodyId id, float k) {
  // NaN and infinity become 0, as do negative values.
  if (BodyRecord* r = s_->find(id)) r->drag = std::isfinite(k) ? std::max(0.f, k) : 0.f;
}
float PhysicsWorld::angularDrag(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? r->angularDrag : 0;
}
void PhysicsWorld::setAngularDrag(BodyId id, float k) {
  if (BodyRecord* r = s_->find(id)) r->angularDrag = std::isfinite(k) ? std::max(0.f, k) : 0.f;
}

bool PhysicsWorld::usesGravity(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r && r->useGravity;
}

void PhysicsWorld::setUseGravity(BodyId id, bool use) {
  BodyRecord* r = s_->find(id);
  if (!r || r->useGravity == use) return;
  r->useGravity = use;
  btRigidBody* b = r->body;
  // For a static or kinematic body the wish is only recorded, and takes effect once setMotion
  // makes it dynamic.
  if (use && r->motion == MotionType::Dynamic) {
    b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(s_->world->getGravity());
    // A sleeping body would otherwise stay hanging where it is.
    b->activate(true);
  } else {
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
}

bool PhysicsWorld::trigger(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r && r->trigger;
}

void PhysicsWorld::setTrigger(BodyId id, bool on) {
  BodyRecord* r = s_->find(id);
  if (!r || r->trigger == on) return;
  const bool was = r->inWorld;
  // Out and back in, so pairs formed under the old response are not kept.
  s_->removeFromWorld(*r);
  r->trigger = on;
  s_->applyMotion(*r);
  if (was) s_->addToWorld(*r);
}

int PhysicsWorld::layer(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? r->layer : 0;
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
  BodyRecord* r = s_->find(id);
  assert(LayerMatrix::valid(layer) && "physics layer out of 0..31");
  if (!r || r->layer == layer || !LayerMatrix::valid(layer)) return;
  r->layer = layer;
  // The new layer must be in the record before the body is added again.
  s_->readd(*r);
}

void PhysicsWorld::setFriction(BodyId id, float friction, float restitution) {
  BodyRecord* r = s_->find(id);
  if (!r) return;
  // These go straight to Bullet with no copy in the record; applyMotion does not touch them.
  r->body->setFriction(std::max(0.f, friction));
  r->body->setRestitution(std::clamp(restitution, 0.f, 1.f));
}

Axes PhysicsWorld::frozenPosition(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? r->freezePosition : Axes{};
}
Axes PhysicsWorld::frozenRotation(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? r->freezeRotation : Axes{};
}

void PhysicsWorld::setFreeze(BodyId id, Axes position, Axes rotation) {
  BodyRecord* r = s_->find(id);
  if (!r) return;
  r->freezePosition = position;
  r->freezeRotation = rotation;
  // The axes are recorded for every motion type, but only a dynamic body is held by them.
  if (r->motion != MotionType::Dynamic) return;
  btRigidBody* b = r->body;
  b->setLinearFactor(factor(position));
  b->setAngularFactor(factor(rotation));
  // The factors only scale later forces and impulses, so speed already present on a frozen axis is
  // removed here.
  b->setLinearVelocity(b->getLinearVelocity() * factor(position));
  b->setAngularVelocity(b->getAngularVelocity() * factor(rotation));
}

glm::vec3 PhysicsWorld::position(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? toGlm(r->body->getWorldTransform().getOrigin()) : glm::vec3(0);
}

glm::quat PhysicsWorld::rotation(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? toGlm(r->body->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

// A jump, not a movement: both poses are set, so no velocity is read from the distance. A dynamic
// body keeps its velocity, while a kinematic one loses what its last move gave it.
void PhysicsWorld::teleport(BodyId id, const glm::vec3& p, const glm::quat& q) {
  BodyRecord* r = s_->find(id);
  if (!r) return;
  const btTransform t = toBt(p, glm::normalize(q));
  r->body->setWorldTransform(t);
  r->body->setInterpolationWorldTransform(t);
  if (r->motion == MotionType::Kinematic) {
    r->body->setLinearVelocity(btVector3(0, 0, 0));
    r->body->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (r->inWorld) {
    // Refreshes the bounding box at once, so queries made before the next step find the body at
    // its new place.
    s_->world->updateSingleAabb(r->body);
    if (r->motion == MotionType::Dynamic) r->body->activate(true);
  }
  s_->wakeJointed(*r);
}

void PhysicsWorld::moveTo(BodyId id, const glm::vec3& p, const glm::quat& q) {
  BodyRecord* r = s_->find(id);
  if (!r) return;
  // Only kinematic bodies are moved with a velocity; the others jump.
  if (r->motion != MotionType::Kinematic) return teleport(id, p, q);
  // The interpolation pose stays at the last step's, so the step reads the motion as velocity.
  r->body->setWorldTransform(toBt(p, glm::normalize(q)));
  s_->wakeJointed(*r);
}

// Bullet wakes what a moving kinematic body touches, not what it holds by a joint.
void PhysicsWorld::State::wakeJointed(BodyRecord& r) {
  for (JointId j : r.joints) {
    const JointRecord* jr = joints.get(j);
    if (!jr) continue;
    // The other body is whichever end is not this one. An end without a live body gives null and
    // is skipped.
    BodyRecord* other = bodies.get(jr->a == bodies.handleAt(r.body->getUserIndex()) ? jr->b : jr->a);
    if (other && other->motion == MotionType::Dynamic) other->body->activate(true);
  }
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? toGlm(r->body->getLinearVelocity()) : glm::vec3(0);
}

void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& v) {
  BodyRecord* r = s_->find(id);
  if (!r || r->motion != MotionType::Dynamic) return;
  // With y frozen, a request for (3, 2, 0) sets (3, 0, 0).
  r->body->setLinearVelocity(toBt(v) * r->body->getLinearFactor());
  r->body->activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  return r ? toGlm(r->body->getAngularVelocity()) : glm::vec3(0);
}

void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& w) {
  BodyRecord* r = s_->find(id);
  if (!r || r->motion != MotionType::Dynamic) return;
  r->body->setAngularVelocity(toBt(w) * r->body->getAngularFactor());
  r->body->activate(true);
}

glm::vec3 PhysicsWorld::pointVelocity(BodyId id, const glm::vec3& p) const {
  const BodyRecord* r = s_->find(id);
  if (!r) return glm::vec3(0);
  // The offset is in world axes despite Bullet's method name. The result is linear velocity plus
  // spin cross offset: 2 rad/s about y, 3 m out along x, adds (0, 0, -6).
  const btVector3 rel = toBt(p) - r->body->getCenterOfMassPosition();
  return toGlm(r->body->getVelocityInLocalPoint(rel));
}

// Force and Acceleration add up until the next step; Impulse and VelocityChange alter the velocity
// at once. For 2 kg and a value of 10, they give 5 m/s², 10 m/s², 5 m/s and 10 m/s in the order
// Force, Acceleration, Impulse, VelocityChange.
void PhysicsWorld::addForce(BodyId id, const glm::vec3& f, ForceMode mode) {
  BodyRecord* r = s_->find(id);
  if (!r || r->motion != MotionType::Dynamic) return;
  btRigidBody* b = r->body;
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(toBt(f));
      break;
    case ForceMode::Acceleration:
      // Multiplied by the mass, which Bullet divides out again.
      b->applyCentralForce(toBt(f) * r->mass);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(toBt(f));
      break;
    case ForceMode::VelocityChange:
      // Writing the velocity bypasses Bullet's own use of the factor, so frozen axes are masked by
      // hand.
      b->setLinearVelocity(b->getLinearVelocity() + toBt(f) * b->getLinearFactor());
      break;
  }
  b->activate(true);
}

void PhysicsWorld::addForceAtPosition(BodyId id, const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
  BodyRecord* r = s_->find(id);
  if (!r || r->motion != MotionType::Dynamic) return;
  btRigidBody* b = r->body;
  // The lever arm from the centre of mass, in world axes. A force of (0, 0, 10) applied 1 m along
  // x adds a torque of (0, -10, 0).
  const glm::vec3 arm = p - toGlm(b->getCenterOfMassPosition());
  addForce(id, f, mode);
  addTorque(id, glm::cross(arm, f), mode);
}

void PhysicsWorld::addTorque(BodyId id, const glm::vec3& t, ForceMode mode) {
  BodyRecord* r = s_->find(id);
  if (!r || r->motion != MotionType::Dynamic) return;
  btRigidBody* b = r->body;
  // Inertia in world axes, for the modes that ignore it.
  auto inertiaTimes = [&](const btVector3& v) {
    // Bullet keeps only the inverse, so it is inverted back. Torque equal to inertia times the
    // wanted angular acceleration yields just that acceleration.
    const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
    return inv.inverse() * v;
  };
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(toBt(t));
      break;
    case ForceMode::Acceleration:
      b->applyTorque(inertiaTimes(toBt(t)));
      break;
    case ForceMode::Impulse:
      b->applyTorqueImpulse(toBt(t));
      break;
    case ForceMode::VelocityChange:
      // As in addForce, a direct write needs the frozen axes masked here.
      b->setAngularVelocity(b->getAngularVelocity() + toBt(t) * b->getAngularFactor());
      break;
  }
  b->activate(true);
}

bool PhysicsWorld::sleeping(BodyId id) const {
  const BodyRecord* r = s_->find(id);
  // A body that is merely slow does not count, and static and kinematic bodies never do.
  return r && r->motion == MotionType::Dynamic && r->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(BodyId id) {
  BodyRecord* r = s_->find(id);
  if (r && r->motion == MotionType::Dynamic) r->body->activate(true);
}

void PhysicsWorld::sleep(BodyId id) {
  BodyRecord* r = s_->find(id);
  if (!r || r->motion != MotionType::Dynamic) return;
  // Cleared first, so that the body does not carry on at its old speed when it is woken.
  r->body->setLinearVelocity(btVector3(0, 0, 0));
  r->body->setAngularVelocity(btVector3(0, 0, 0));
  r->body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace cf::physics
