// Particle ropes: Bullet soft bodies made of a chain of links, with ends tied
// to bodies (anchors), pinned at world points, or free.
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <cassert>
#include <cmath>
#include <cstdio>

#include "platform/physics/world_state.h"

namespace cf::physics {

namespace {

void warn(const char* what) { std::fprintf(stderr, "physics: %s\n", what); }

int endNode(const RopeRecord& r, RopeEnd end) {
  return end == RopeEnd::First ? 0 : r.body->m_nodes.size() - 1;
}

// Evenly spaced points along a polyline, `segments` + 1 of them, ends included.
std::vector<glm::vec3> resample(const std::vector<glm::vec3>& pts, float length, int segments) {
  std::vector<glm::vec3> out;
  out.reserve(segments + 1);
  out.push_back(pts.front());
  std::size_t seg = 0;
  float segStart = 0;  // arc length at pts[seg]
  for (int k = 1; k < segments; ++k) {
    const float want = length * float(k) / float(segments);
    while (seg + 1 < pts.size() - 1 && segStart + glm::distance(pts[seg], pts[seg + 1]) < want) {
      segStart += glm::distance(pts[seg], pts[seg + 1]);
      ++seg;
    }
    const float segLen = glm::distance(pts[seg], pts[seg + 1]);
    const float t = segLen > 0 ? std::clamp((want - segStart) / segLen, 0.f, 1.f) : 0.f;
    out.push_back(glm::mix(pts[seg], pts[seg + 1], t));
  }
  out.push_back(pts.back());
  return out;
}

void removeAnchors(btSoftBody& sb, int node) {
  for (int i = sb.m_anchors.size() - 1; i >= 0; --i) {
    if (sb.m_anchors[i].m_node != &sb.m_nodes[node]) continue;
    const btRigidBody* body = sb.m_anchors[i].m_body;
    sb.m_anchors.swap(i, sb.m_anchors.size() - 1);
    sb.m_anchors.pop_back();
    bool stillTied = false;
    for (int k = 0; k < sb.m_anchors.size(); ++k) stillTied = stillTied || sb.m_anchors[k].m_body == body;
    if (!stillTied) sb.m_collisionDisabledObjects.remove(body);
  }
}

// Ties an end to a body. A Bullet anchor shares the correction between the
// node and the body, and the rope's links are solved after the anchors: on a
// body that cannot take a share (kinematic, static) the end drifted off it
// along the rope. Such an end is held instead: massless, steered each step.
void tie(RopeRecord& r, RopeEnd end, btRigidBody& body, bool dynamic) {
  RopeEndState& e = r.ends[int(end)];
  const int node = endNode(r, end);
  if (dynamic) {
    r.body->appendAnchor(node, &body, toBt(e.point), true, 1);
  } else {
    r.body->setMass(node, 0);
    r.body->m_collisionDisabledObjects.push_back(&body);
  }
  e.held = !dynamic;
}

void untie(RopeRecord& r, RopeEnd end, btRigidBody* body) {
  RopeEndState& e = r.ends[int(end)];
  const int node = endNode(r, end);
  removeAnchors(*r.body, node);
  if (e.held) {
    r.body->setMass(node, r.particleMass);
    if (body) r.body->m_collisionDisabledObjects.remove(body);
  }
  e.held = false;
}

// A massless node moves by its velocity alone: aim it at where it must be.
void steerEnd(RopeRecord& r, RopeEnd end, const btVector3& to, float dt) {
  btSoftBody::Node& n = r.body->m_nodes[endNode(r, end)];
  n.m_v = (to - n.m_x) / dt;
}

// An end tied by an anchor (to a dynamic body) pulls on it; held and pinned ends do not.
bool pullsABody(const RopeRecord& r) {
  for (const RopeEndState& e : r.ends)
    if (e.mode == RopeEndMode::Body && !e.held) return true;
  return false;
}

}  // namespace

RopeId PhysicsWorld::createRope(const RopeDef& def) {
  // Drop repeated points; a rope needs two distinct ones.
  std::vector<glm::vec3> pts;
  for (const glm::vec3& p : def.points)
    if (pts.empty() || glm::distance(pts.back(), p) > 1e-5f) pts.push_back(p);
  if (pts.size() < 2) {
    warn("a rope needs at least two distinct points; not built");
    return {};
  }
  RopeRecord rec;
  rec.def = def;
  rec.def.resolution = def.resolution > 0 ? def.resolution : 2.f;
  rec.def.radius = def.radius > 0 ? def.radius : 0.05f;
  rec.def.massPerLength = def.massPerLength > 0 ? def.massPerLength : 0.05f;
  rec.def.iterations = std::max(1, def.iterations);
  rec.def.damping = std::clamp(def.damping, 0.f, 1.f);
  for (std::size_t i = 1; i < pts.size(); ++i) rec.length += glm::distance(pts[i - 1], pts[i]);
  const int segments = std::max(1, int(std::lround(rec.length * rec.def.resolution)));
  const std::vector<glm::vec3> nodes = resample(pts, rec.length, segments);
  rec.particleMass = rec.def.massPerLength * rec.length / float(nodes.size());

  std::vector<btVector3> x;
  std::vector<btScalar> m(nodes.size(), rec.particleMass);
  for (const glm::vec3& p : nodes) x.push_back(toBt(p));
  auto* sb = new btSoftBody(&s_->world->getWorldInfo(), int(nodes.size()), x.data(), m.data());
  for (int i = 0; i + 1 < int(nodes.size()); ++i) sb->appendLink(i, i + 1);
  sb->m_materials[0]->m_kLST = 1;
  sb->m_cfg.piterations = rec.def.iterations;
  sb->m_cfg.kDP = rec.def.damping;
  sb->m_cfg.kAHR = 1;  // anchors as hard as the solver allows
  sb->m_cfg.kCHR = 1;
  sb->m_cfg.collisions = rec.def.collides ? btSoftBody::fCollision::SDF_RS : 0;
  sb->getCollisionShape()->setMargin(rec.def.radius);
  rec.body = sb;

  const RopeId id = s_->ropes.add(std::move(rec));
  sb->setUserIndex(int(id.index));
  sb->setUserIndex2(int(ObjectKind::Rope));
  if (s_->ropes.get(id)->inWorld()) s_->world->addSoftBody(sb);
  return id;
}

void PhysicsWorld::destroyRope(RopeId id) {
  RopeRecord* r = s_->ropes.get(id);
  assert(r && "stale or null rope handle");
  if (!r) return;
  if (r->inWorld()) s_->world->removeSoftBody(r->body);
  delete r->body;
  s_->ropes.remove(id);
}

bool PhysicsWorld::valid(RopeId id) const { return s_->ropes.contains(id); }

std::vector<glm::vec3> PhysicsWorld::ropePoints(RopeId id) const {
  const RopeRecord* r = s_->ropes.get(id);
  assert(r && "stale or null rope handle");
  std::vector<glm::vec3> out;
  if (!r) return out;
  out.reserve(r->body->m_nodes.size());
  for (int i = 0; i < r->body->m_nodes.size(); ++i) out.push_back(toGlm(r->body->m_nodes[i].m_x));
  return out;
}

std::size_t PhysicsWorld::ropePointCount(RopeId id) const {
  const RopeRecord* r = s_->ropes.get(id);
  return r ? std::size_t(r->body->m_nodes.size()) : 0;
}

float PhysicsWorld::ropeLength(RopeId id) const {
  const RopeRecord* r = s_->ropes.get(id);
  if (!r) return 0;
  float len = 0;
  for (int i = 0; i < r->body->m_links.size(); ++i) len += r->body->m_links[i].m_rl;
  return len;
}

float PhysicsWorld::ropeMass(RopeId id) const {
  const RopeRecord* r = s_->ropes.get(id);
  return r ? r->particleMass * float(r->body->m_nodes.size()) : 0;
}

void PhysicsWorld::attachRopeEnd(RopeId id, RopeEnd end, BodyId bodyId, const glm::vec3& local) {
  RopeRecord* r = s_->ropes.get(id);
  BodyRecord* b = s_->bodies.get(bodyId);
  assert(r && b && "stale rope or body handle");
  if (!r || !b) return;
  releaseRopeEnd(id, end);
  const int node = endNode(*r, end);
  btSoftBody::Node& n = r->body->m_nodes[node];
  // Start the end on the body so the first steps do not snap.
  n.m_x = n.m_q = b->body->getWorldTransform() * toBt(local);
  n.m_v = b->body->getVelocityInLocalPoint(n.m_x - b->body->getCenterOfMassPosition());
  r->ends[int(end)] = {RopeEndMode::Body, bodyId, local};
  tie(*r, end, *b->body, b->motion == MotionType::Dynamic);
  if (b->motion == MotionType::Dynamic) b->body->activate(true);
}

void PhysicsWorld::pinRopeEnd(RopeId id, RopeEnd end, const glm::vec3& worldPoint) {
  RopeRecord* r = s_->ropes.get(id);
  assert(r && "stale or null rope handle");
  if (!r) return;
  RopeEndState& e = r->ends[int(end)];
  const int node = endNode(*r, end);
  if (e.mode != RopeEndMode::Pin) {
    releaseRopeEnd(id, end);
    r->body->setMass(node, 0);
    btSoftBody::Node& n = r->body->m_nodes[node];
    n.m_x = n.m_q = toBt(worldPoint);
    n.m_v = btVector3(0, 0, 0);
  }
  e = {RopeEndMode::Pin, {}, worldPoint};
}

void PhysicsWorld::releaseRopeEnd(RopeId id, RopeEnd end) {
  RopeRecord* r = s_->ropes.get(id);
  assert(r && "stale or null rope handle");
  if (!r) return;
  RopeEndState& e = r->ends[int(end)];
  const int node = endNode(*r, end);
  if (e.mode == RopeEndMode::Body) {
    BodyRecord* b = s_->bodies.get(e.body);
    untie(*r, end, b ? b->body : nullptr);
  }
  if (e.mode == RopeEndMode::Pin) r->body->setMass(node, r->particleMass);
  e = {};
}

void PhysicsWorld::State::detachRopesFrom(BodyId id) {
  ropes.forEach([&](RopeId rid, RopeRecord& r) {
    for (RopeEnd end : {RopeEnd::First, RopeEnd::Last}) {
      const RopeEndState& e = r.ends[int(end)];
      if (e.mode != RopeEndMode::Body || e.body != id) continue;
      BodyRecord* b = bodies.get(id);
      untie(r, end, b ? b->body : nullptr);
      r.ends[int(end)] = {};
    }
  });
}

void PhysicsWorld::State::prepareRopes(float dt) {
  ropes.forEach([&](RopeId, RopeRecord& r) {
    for (RopeEnd end : {RopeEnd::First, RopeEnd::Last}) {
      RopeEndState& e = r.ends[int(end)];
      if (e.mode == RopeEndMode::Body) {
        BodyRecord* b = bodies.get(e.body);
        if (!b) continue;
        // A body turned kinematic or dynamic since the end was tied.
        const bool dynamic = b->motion == MotionType::Dynamic;
        if (dynamic == e.held) {
          untie(r, end, b->body);
          tie(r, end, *b->body, dynamic);
        }
        if (e.held) steerEnd(r, end, b->body->getWorldTransform() * toBt(e.point), dt);
      } else if (e.mode == RopeEndMode::Pin) {
        steerEnd(r, end, toBt(e.point), dt);
      }
    }
    r.body->activate(true);
  });
}

// What Bullet's soft-body solver does for a rope in the world, in its order.
void PhysicsWorld::State::stepLooseRopes(float dt) {
  ropes.forEach([&](RopeId, RopeRecord& r) {
    if (r.inWorld()) return;
    if (!settings.stepLookOnlyRopes && !pullsABody(r)) return;
    r.body->predictMotion(dt);
    r.body->solveConstraints();
    r.body->integrateMotion();
  });
}

}  // namespace cf::physics
