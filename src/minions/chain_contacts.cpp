#include "minions/chain_contacts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace cf::game {

namespace {

// Parts whose skin comes this close to the grip point belong to the grip: the
// hands, the forearms and the grab points.
constexpr float kGripRoom = 0.12f;

// A part that something can bump into: at least one solid collider.
bool solid(const physics::RigidBody& body) {
  return std::any_of(body.colliders().begin(), body.colliders().end(),
                     [](const physics::Collider* c) { return c->enabled() && !c->isTrigger(); });
}

float distanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 1e-9f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

// Gap between a point and the part's nearest solid shape (negative inside it).
float gapTo(const physics::RigidBody& body, const Vec3& point) {
  const Transform& t = body.transform();
  float gap = 1e9f;
  for (const physics::Collider* c : body.colliders()) {
    if (!c->enabled() || c->isTrigger()) continue;
    const physics::ShapeDef s = c->shape(t.lossyScale());
    Vec3 half(0);
    if (s.kind == physics::ShapeKind::Capsule) half[s.axis] = std::max(0.0f, s.height * 0.5f - s.radius);
    const float radius = s.kind == physics::ShapeKind::Box ? glm::length(s.halfExtents) : s.radius;
    const Vec3 a = t.transformPoint(s.center - s.rotation * half);
    const Vec3 b = t.transformPoint(s.center + s.rotation * half);
    gap = std::min(gap, distanceToSegment(point, a, b) - radius);
  }
  return gap;
}

using Bodies = std::vector<Ref<physics::RigidBody>>;

// Every solid part of `catcher` against every one of `other`; parts of both
// at the grip point (when given) stay apart from each other.
void meet(const Bodies& catcher, const Bodies& other, const Vec3* grip) {
  std::vector<std::pair<physics::RigidBody*, bool>> others;  // and whether at the grip
  for (const auto& o : other)
    if (o && solid(*o)) others.emplace_back(o.get(), grip && gapTo(*o, *grip) < kGripRoom);
  for (const auto& c : catcher) {
    if (!c || !solid(*c)) continue;
    const bool cAtGrip = grip && gapTo(*c, *grip) < kGripRoom;
    for (auto [o, oAtGrip] : others)
      c->setPairRule(*o, cAtGrip && oAtGrip ? physics::PairRule::Ignore : physics::PairRule::Collide);
  }
}

// The minion a grab point belongs to: three levels up.
MinionSc* ownerOf(Transform& grabPoint) {
  Transform* t = &grabPoint;
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  return t ? t->gameObject().getComponent<MinionSc>() : nullptr;
}

}  // namespace

void meetChain(MinionSc& catcher, Transform& grabPoint) {
  const Vec3 grip = grabPoint.position();
  Transform* at = &grabPoint;
  // Up the chain: the holder (with the grip between them), then each figure above.
  for (int depth = 0; at && depth < 64; ++depth) {
    const Vec3* near = depth == 0 ? &grip : nullptr;
    Transform& root = at->root();
    if (root.gameObject().name().find("Par") != std::string::npos) {
      if (auto* hero = root.gameObject().getComponentInChildren<ManSc>()) meet(catcher.rigs, hero->rigs, near);
      return;
    }
    MinionSc* owner = ownerOf(*at);
    if (!owner || owner == &catcher) return;
    meet(catcher.rigs, owner->rigs, near);
    at = owner->closestHand.get();
  }
}

void leaveChain(MinionSc& m) {
  for (auto& body : m.rigs)
    if (body) body->clearPairRules();
}

}  // namespace cf::game
