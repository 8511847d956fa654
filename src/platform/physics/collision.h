// What a behaviour receives in onCollisionEnter: the other collider, its body
// and object, and the contact points of the step in which the contact began.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cf::physics {

class Collider;
class RigidBody;

struct CollisionPoint {
  Vec3 point{0};         // world point on the other collider's surface
  Vec3 normal{0};        // unit, from the other collider towards this one
  float separation = 0;  // negative while they overlap (world units)
};

struct Collision {
  Ref<Collider> thisCollider;  // the collider the receiving behaviour's object owns (or its body's)
  Ref<Collider> collider;      // the other collider
  Ref<RigidBody> rigidbody;    // the other collider's body; empty for a static collider
  Ref<GameObject> gameObject;  // the other collider's object
  std::vector<CollisionPoint> contacts;

  // The other side's transform: its body's object if it has a body, else the collider's.
  Transform* transform() const;
};

}  // namespace cf::physics
