/*
 * Places each collider in the physics world, either among a rigid body's shapes or in a body of
 * its own. Enabling and the setters lead to rehome, which leaves the old place, searches up the
 * hierarchy for a body, then attaches or builds. While a collider stands alone, syncIn copies its
 * pose and layer to its own body. The concrete kinds turn their sizes and the world scale into a
 * ShapeDef.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace cf::physics {

namespace {

Vec3 absScale(const Vec3& s) { return glm::abs(s); }
float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  refresh();
}

void Collider::setCenter(const Vec3& c) {
  center_ = c;
  refresh();
}

void Collider::setMaterial(float friction, float bounciness) {
  friction_ = std::max(0.f, friction);
  bounciness_ = std::clamp(bounciness, 0.f, 1.f);
  refresh();
}

RigidBody* Collider::attachedRigidbody() const { return live_->owner ? live_->owner : live_->followed; }

void Collider::setOwner(RigidBody* body) { live_->owner = body; }

void Collider::onEnable() {
  live_->system = &PhysicsSystem::of(world());
  rehome();
}

void Collider::onDisable() { leave(); }

void Collider::refresh() {
  // Before the first onEnable there is no system, and a disabled collider has no place; the new
  // setting then waits for the next onEnable.
  if (isActiveAndEnabled() && live_->system) rehome();
}

// The nearest body at or above this object. An enabled body that is not live
// yet (it comes later in the same activation) claims the collider itself.
RigidBody* Collider::findBody() const {
  for (Transform* t = &transform(); t; t = t->parent()) {
    for (RigidBody* rb : t->gameObject().getComponents<RigidBody>()) {
      if (!rb->enabled()) continue;
      // The search ends at the first enabled body even when it is not live, so the collider does
      // not join one further up meanwhile.
      return rb->isActiveAndEnabled() && rb->bodyId() ? rb : nullptr;
    }
  }
  return nullptr;
}

void Collider::rehome() {
  leave();
  RigidBody* rb = findBody();
  if (rb && !standsAlone()) {
    rb->attach(*this);
    return;
  }
  // A trigger below a live body follows it; an infinite plane stays static even there, as does a
  // collider without a live body.
  makeOwnBody(rb && canMove() ? rb : nullptr);
}

void Collider::leave() {
  if (RigidBody* rb = live_->owner) rb->detach(*this);
  live_->owner = nullptr;
  live_->followed = nullptr;
  if (!live_->ownBody) return;
  PhysicsSystem& sys = *live_->system;
  sys.remove(*this);
  // The handle is copied and cleared first because the destroy may run later: the lambda holds no
  // pointer to this collider, and the valid check covers a body already gone.
  const BodyId id = live_->ownBody;
  live_->ownBody = {};
  sys.whenSafe([&sys, id] {
    if (sys.physics().valid(id)) sys.physics().destroyBody(id);
  });
}

void Collider::makeOwnBody(RigidBody* follow) {
  PhysicsSystem& sys = *live_->system;
  BodyDef d;
  d.motion = follow ? MotionType::Kinematic : MotionType::Static;
  // Recording the pose here keeps the next syncIn from moving a body that already stands there.
  d.position = live_->pushedPos = transform().position();
  d.rotation = live_->pushedRot = transform().rotation();
  d.shapes = {shape(transform().lossyScale())};
  d.trigger = trigger_;
  d.layer = gameObject().layer();
  d.friction = friction_;
  d.restitution = bounciness_;
  // The cast fixes which base address the id holds, so it must be turned back into a Component
  // pointer.
  d.userData = reinterpret_cast<std::uint64_t>(static_cast<const Component*>(this));
  live_->ownBody = sys.physics().createBody(d);
  live_->followed = follow;
  sys.add(*this);
}

void Collider::syncIn() {
  if (!live_->ownBody) return;
  PhysicsWorld& w = live_->system->physics();
  const int layer = gameObject().layer();
  if (w.layer(live_->ownBody) != layer) w.setLayer(live_->ownBody, layer);
  const Vec3 p = transform().position();
  const Quat q = transform().rotation();
  if (p == live_->pushedPos && q == live_->pushedRot) return;
  live_->pushedPos = p;
  live_->pushedRot = q;
  // Following makes the own body kinematic, so it is driven through moveTo; a static one moves
  // only by teleporting.
  if (live_->followed)
    w.moveTo(live_->ownBody, p, q);
  else
    w.teleport(live_->ownBody, p, q);
}

void Collider::fields(FieldVisitor& v) {
  v.visit("isTrigger", trigger_);
  v.visit("center", center_);
  v.visit("friction", friction_);
  v.visit("bounciness", bounciness_);
}

// Kinds ------------------------------------------------------------------------

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  refresh();
}

ShapeDef BoxCollider::shape(const Vec3& scale) const {
  ShapeDef s;
  s.kind = ShapeKind::Box;
  s.halfExtents = glm::abs(size_ * absScale(scale)) * 0.5f;
  s.center = center() * scale;
  return s;
}

void BoxCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.visit("size", size_);
}

void SphereCollider::setRadius(float r) {
  radius_ = r;
  refresh();
}

ShapeDef SphereCollider::shape(const Vec3& scale) const {
  ShapeDef s;
  s.kind = ShapeKind::Sphere;
  // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5.
  s.radius = std::abs(radius_) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  s.center = center() * scale;
  return s;
}

void SphereCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.visit("radius", radius_);
}

void CapsuleCollider::setSize(float radius, float height, int direction) {
  radius_ = radius;
  height_ = height;
  direction_ = direction;
  refresh();
}

ShapeDef CapsuleCollider::shape(const Vec3& scale) const {
  ShapeDef s;
  s.kind = ShapeKind::Capsule;
  const int d = std::clamp(direction_, 0, 2);
  // The radius takes the larger of the two axes across the capsule, the height the one along it:
  // radius 0.5, height 2, direction 1 at scale (1, 2, 3) give 1.5 and 4.
  const float across = d == 0   ? largest(scale.y, scale.z)
                       : d == 1 ? largest(scale.x, scale.z)
                                : largest(scale.x, scale.y);
  s.radius = std::abs(radius_) * across;
  s.height = std::abs(height_ * scale[d]);
  s.axis = d;
  s.center = center() * scale;
  return s;
}

void CapsuleCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.visit("radius", radius_);
  v.visit("height", height_);
  v.visit("direction", direction_);
}

PlaneCollider PlaneCollider::infinite() {
  PlaneCollider p;
  p.infinite_ = true;
  return p;
}

void PlaneCollider::setSize(const Vec2& size, float thickness) {
  size_ = size;
  thickness_ = thickness;
  refresh();
}

ShapeDef PlaneCollider::shape(const Vec3& scale) const {
  ShapeDef s;
  if (infinite_) {
    s.kind = ShapeKind::Plane;
    s.center = center() * scale;
    return s;
  }
  // A slab whose top face is the plane, so fast bodies meet a volume, not a sheet.
  const Vec3 sc = absScale(scale);
  // A y scale of 0 counts as 1, so a flattened object's slab keeps its thickness.
  const float depth = std::abs(thickness_) * (sc.y > 0 ? sc.y : 1.f);
  s.kind = ShapeKind::Box;
  s.halfExtents = Vec3(std::abs(size_.x) * sc.x, depth, std::abs(size_.y) * sc.z) * 0.5f;
  // Lowering by half the depth puts the top face on the plane: thickness 1 at y scale 2 is 2 deep,
  // so the middle drops by 1.
  s.center = center() * scale - Vec3(0, depth * 0.5f, 0);
  return s;
}

void PlaneCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.visit("sizeX", size_.x);
  v.visit("sizeZ", size_.y);
  v.visit("thickness", thickness_);
  v.visit("infinite", infinite_);
}

}  // namespace cf::physics
