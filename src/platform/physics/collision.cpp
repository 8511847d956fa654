/*
 * Resolves the other side's transform on each call, falling from body to collider to null as
 * references are empty.
 */
#include "platform/physics/collision.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace cf::physics {

Transform* Collision::transform() const {
  if (RigidBody* rb = rigidbody.get()) return &rb->transform();
  if (Collider* c = collider.get()) return &c->transform();
  return nullptr;
}

}  // namespace cf::physics
