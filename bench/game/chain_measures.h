// What the hanging chain looks like in numbers: how far its lowest part stays
// above the launch ground, and how deep the parts of two different figures
// (the hero and each hanging minion) sink into each other. Parts are read from
// the colliders as segments with a radius (a sphere is a segment of length 0).
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "attempt_harness.h"
#include "flow/game_manager.h"
#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "scenes/launch_site.h"

namespace cf::bench {

struct BodyPart {
  Vec3 a{0}, b{0};
  float radius = 0;
  int figure = 0;        // 0 the hero, 1.. the hanging minions
  bool gripEnd = false;  // a hand, forearm or grab point: the grips hold these together
};

inline bool isGripEnd(std::string_view name) {
  return name.find("Hand") != std::string_view::npos || name.find("ForeArm") != std::string_view::npos ||
         name.find("Grip") != std::string_view::npos;
}

inline void addParts(const physics::RigidBody& body, int figure, std::vector<BodyPart>& out) {
  const Transform& t = body.transform();
  for (const physics::Collider* c : body.colliders()) {
    if (c->isTrigger() || !c->enabled()) continue;
    const physics::ShapeDef s = c->shape(t.lossyScale());
    BodyPart p;
    p.figure = figure;
    p.gripEnd = isGripEnd(body.gameObject().name());
    p.radius = s.radius;
    Vec3 half(0);
    if (s.kind == physics::ShapeKind::Capsule) {
      half[s.axis] = std::max(0.0f, s.height * 0.5f - s.radius);
    } else if (s.kind != physics::ShapeKind::Sphere) {
      continue;  // the figures are made of spheres and capsules only
    }
    p.a = t.transformPoint(s.center - s.rotation * half);
    p.b = t.transformPoint(s.center + s.rotation * half);
    out.push_back(p);
  }
}

// The hero and every minion that hangs in the chain now.
inline std::vector<BodyPart> chainParts(Scene& scene, const game::ManSc& hero) {
  std::vector<BodyPart> parts;
  for (auto* body : hero.gameObject().getComponentsInChildren<physics::RigidBody>())
    if (!body->isKinematic()) addParts(*body, 0, parts);
  int figure = 1;
  for (game::MinionSc* m : scene.findObjectsOfType<game::MinionSc>()) {
    if (!m->connected || m->flying) continue;
    for (auto& body : m->rigs)
      if (body) addParts(*body, figure, parts);
    ++figure;
  }
  return parts;
}

// Lowest skin of the hanging minions (figures 1..) above the launch ground.
inline float hangingClearance(const std::vector<BodyPart>& parts) {
  float lowest = 1e9f;
  for (const BodyPart& p : parts)
    if (p.figure > 0) lowest = std::min(lowest, std::min(p.a.y, p.b.y) - p.radius - scenes::kGroundY);
  return lowest;
}

// Closest distance between two segments (the classic clamped solution).
inline float segmentDistance(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= 1e-9f && e <= 1e-9f) return glm::length(r);
  if (a <= 1e-9f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= 1e-9f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-9f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

// Deepest overlap between parts of two different figures, leaving out the
// pairs a grip holds together on purpose (two grip ends).
inline float deepestOverlap(const std::vector<BodyPart>& parts) {
  float deepest = 0;
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const BodyPart &p = parts[i], &q = parts[j];
      if (p.figure == q.figure || (p.gripEnd && q.gripEnd)) continue;
      deepest = std::max(deepest, p.radius + q.radius - segmentDistance(p.a, p.b, q.a, q.b));
    }
  return deepest;
}

struct ChainLook {
  int chain = 0;
  float firstCatch = -1, lastCatch = -1;  // seconds after the jump tap
  float clearance = 1e9f;                 // lowest hanging skin over the ground
  float overlap = 0;                      // deepest overlap of two figures
};

// One seeded attempt with a limit of three minions, held without letting go
// for `seconds` after the jump. A catch needs a moment to settle (the catcher
// is moved onto the grip and lifted off its feet) before it is measured.
inline ChainLook watchChain(std::uint64_t seed, float seconds) {
  constexpr int kSettleFrames = 30;
  AttemptHarness h(seed);
  auto* gm = h.scene().findObjectOfType<game::GameManager>();
  gm->connectedMax = 3;
  h.press();
  h.frames(2);
  h.lift();
  ChainLook look;
  int settled = 0, caught = 0;
  for (int f = 2; f < seconds * 60; ++f) {
    h.frames(1);
    game::ManSc* hero = h.hero();
    if (!hero) break;
    if (gm->connectedbodies != caught) {
      caught = gm->connectedbodies;
      if (look.firstCatch < 0) look.firstCatch = f / 60.0f;
      look.lastCatch = f / 60.0f;
      settled = 0;
    }
    if (caught == 0 || ++settled < kSettleFrames) continue;
    const auto parts = chainParts(h.scene(), *hero);
    look.clearance = std::min(look.clearance, hangingClearance(parts));
    look.overlap = std::max(look.overlap, deepestOverlap(parts));
  }
  look.chain = caught;
  return look;
}

}  // namespace cf::bench
