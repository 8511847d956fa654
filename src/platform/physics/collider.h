// Colliders: the shapes objects collide and overlap with. A solid collider on
// an object with a rigid body, or below one (with no body of its own in
// between), is part of that body's shape. Any other collider stands alone:
// static when no body holds it, or following its body when it is a trigger.
// Sizes are in the object's own units and scale with its world scale.
//
// The object's name and layer are what the game tests ("mixamo", layer 18);
// disabling the component takes the shape out of the world at once (after
// event delivery when it happens in a callback).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/fresh.h"
#include "platform/physics/handle.h"
#include "platform/physics/shape.h"

namespace cf::physics {

class PhysicsSystem;
class RigidBody;

class Collider : public Component {
 public:
  using KeySelf = Collider;
  bool isA(TypeKey key) const override { return key == typeKey<Collider>() || Component::isA(key); }
  Collider() = default;
  Collider(const Collider& other) = default;
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);  // offset in the object's own frame
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }
  // Read from the first collider of a body; the product of both sides acts.
  void setMaterial(float friction, float bounciness);

  // The body this collider belongs to or follows; null when it stands alone.
  RigidBody* attachedRigidbody() const;

  // The shape in the frame of the object, `scale` being its world scale.
  virtual ShapeDef shape(const Vec3& scale) const = 0;
  // Triggers and infinite planes are never part of a body's shape.
  virtual bool standsAlone() const { return trigger_; }
  // Infinite planes cannot move, not even with a body.
  virtual bool canMove() const { return true; }

  // Engine side ----------------------------------------------------------------
  // Hooked to `body` as one of its shapes (null: unhooked).
  void setOwner(RigidBody* body);
  BodyId ownBody() const { return live_->ownBody; }
  // Finds where the collider belongs (a body or standing alone) and goes there.
  void rehome();
  void leave();
  void syncIn();  // standing alone: object pose and layer -> its own body

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 protected:
  // Settings changed after the collider was placed: rebuild where it lives.
  void refresh();

 private:
  struct Live {
    PhysicsSystem* system = nullptr;
    RigidBody* owner = nullptr;     // the body whose shape this is a part of
    RigidBody* followed = nullptr;  // standing alone but moving with this body
    BodyId ownBody;
    Vec3 pushedPos{0};
    Quat pushedRot{1, 0, 0, 0};
  };
  RigidBody* findBody() const;
  void makeOwnBody(RigidBody* follow);

  bool trigger_ = false;
  Vec3 center_{0};
  float friction_ = 0.6f;
  float bounciness_ = 0;
  Fresh<Live> live_;
};

template <class Self>
class ColliderOf : public Collider {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  using KeySelf = Self;
  bool isA(TypeKey key) const override { return key == typeKey<Self>() || Collider::isA(key); }
};

class BoxCollider : public ColliderOf<BoxCollider> {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size) : size_(size) {}
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);  // full edge lengths [Limit: > 0 each]
  ShapeDef shape(const Vec3& scale) const override;
  void fields(FieldVisitor& visitor) override;

 private:
  Vec3 size_{1};
};

class SphereCollider : public ColliderOf<SphereCollider> {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float r);  // scaled by the largest axis of the world scale [Limit: > 0]
  ShapeDef shape(const Vec3& scale) const override;
  void fields(FieldVisitor& visitor) override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public ColliderOf<CapsuleCollider> {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1)
      : radius_(radius), height_(height), direction_(direction) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  // height is end to end, caps included; direction 0 x, 1 y, 2 z (own axes).
  void setSize(float radius, float height, int direction = 1);
  ShapeDef shape(const Vec3& scale) const override;
  void fields(FieldVisitor& visitor) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// Ground: the object's local xz plane, solid below it. A finite plane is a slab
// `size` wide and `thickness` deep under the surface; an infinite one has no edges.
class PlaneCollider : public ColliderOf<PlaneCollider> {
 public:
  PlaneCollider() = default;
  explicit PlaneCollider(const Vec2& size, float thickness = 1.0f) : size_(size), thickness_(thickness) {}
  static PlaneCollider infinite();
  const Vec2& size() const { return size_; }
  float thickness() const { return thickness_; }
  bool isInfinite() const { return infinite_; }
  void setSize(const Vec2& size, float thickness = 1.0f);
  ShapeDef shape(const Vec3& scale) const override;
  bool standsAlone() const override { return infinite_ || isTrigger(); }
  bool canMove() const override { return !infinite_; }
  void fields(FieldVisitor& visitor) override;

 private:
  Vec2 size_{10, 10};
  float thickness_ = 1.0f;
  bool infinite_ = false;
};

}  // namespace cf::physics
