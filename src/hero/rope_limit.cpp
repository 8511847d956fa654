#include "hero/rope_limit.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/transform.h"
#include "platform/rope/rope.h"

namespace cf::game {

namespace {

// Length of the rope as laid out by its spawn points, in world units: what the
// rope was made to be, whatever its particles do while it settles.
float spawnLength(const rope::Rope& rope) {
  const auto& points = rope.spawnPoints();
  const Vec3 scale = rope.transform().lossyScale();
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::length((points[i] - points[i - 1]) * scale);
  return length;
}

}  // namespace

void RopeLimit::fixedUpdate() {
  auto* body = gameObject().getComponent<physics::RigidBody>();
  if (!anchor || !body || body->isKinematic()) return;
  if (ropes && !(active_ && active_->gameObject().activeInHierarchy())) {
    active_ = nullptr;
    for (Transform* child : ropes->children())
      if (auto* rope = child->gameObject().getComponent<rope::Rope>(); rope && child->gameObject().activeInHierarchy()) {
        active_ = rope;
        break;
      }
  }
  if (active_) length = spawnLength(*active_);
  const Vec3 top = anchor->position();
  const Vec3 p = body->position();
  const Vec3 d = p - top;
  const float dist = glm::length(d);
  if (dist <= length || dist < 1e-6f) return;
  // Back onto the sphere of the rope's length.
  const Vec3 n = d / dist;
  body->movePosition(top + n * length);
  // No speed away from the top: the rope only pulls.
  const Vec3 v = body->velocity();
  const float out = glm::dot(v, n);
  if (out > 0) body->setVelocity(v - n * out);
}

}  // namespace cf::game
