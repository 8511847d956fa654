// The Bullet world itself: set-up, the step, pair filtering, contact events,
// gravity, layers and ray casts. Bodies, joints and ropes have their own files.
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "platform/physics/world_state.h"

namespace cf::physics {

namespace {

// Decides which proxies may pair, replacing Bullet's static/dynamic groups:
// layers first, then at least one side must be dynamic, or a trigger must meet
// a kinematic or dynamic body (so a kinematic part still enters a trigger).
// Kinematic and static bodies never pair with each other: a crowd of animated
// rag dolls costs nothing in the narrow phase.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(PhysicsWorld::State& state) : s_(state) {}

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    const auto k0 = static_cast<ObjectKind>(o0->getUserIndex2());
    const auto k1 = static_cast<ObjectKind>(o1->getUserIndex2());
    if (k0 == ObjectKind::Rope || k1 == ObjectKind::Rope) return ropePairs(o0, k0, o1, k1);
    const BodyRecord* a = s_.bodies.atIndex(static_cast<std::uint32_t>(o0->getUserIndex()));
    const BodyRecord* b = s_.bodies.atIndex(static_cast<std::uint32_t>(o1->getUserIndex()));
    if (!a || !b) return false;
    return bodiesPair(*a, *b, s_.ruleOf(static_cast<std::uint32_t>(o0->getUserIndex()),
                                        static_cast<std::uint32_t>(o1->getUserIndex())));
  }

  bool bodiesPair(const BodyRecord& a, const BodyRecord& b, PairRule rule) const {
    if (rule == PairRule::Ignore) return false;
    if (rule == PairRule::ByLayers && !s_.layers.collides(a.layer, b.layer)) return false;
    if (a.trigger && b.trigger) return false;
    if (a.motion == MotionType::Dynamic || b.motion == MotionType::Dynamic) return true;
    if (a.trigger) return b.motion == MotionType::Kinematic;
    if (b.trigger) return a.motion == MotionType::Kinematic;
    return false;
  }

 private:
  bool ropePairs(btCollisionObject* o0, ObjectKind k0, btCollisionObject* o1, ObjectKind k1) const {
    if (k0 == ObjectKind::Rope && k1 == ObjectKind::Rope) return false;
    btCollisionObject* ropeObj = k0 == ObjectKind::Rope ? o0 : o1;
    btCollisionObject* bodyObj = k0 == ObjectKind::Rope ? o1 : o0;
    const RopeRecord* rope = s_.ropes.atIndex(static_cast<std::uint32_t>(ropeObj->getUserIndex()));
    const BodyRecord* body = s_.bodies.atIndex(static_cast<std::uint32_t>(bodyObj->getUserIndex()));
    return rope && body && rope->def.collides && !body->trigger;
  }

  PhysicsWorld::State& s_;
};

// Shape index of a manifold side: the compound child, or 0 for a single shape.
std::uint32_t shapeIndex(const BodyRecord& r, int pointIndex) {
  if (r.children.empty() || pointIndex < 0) return 0;
  return static_cast<std::uint32_t>(pointIndex);
}

}  // namespace

PhysicsWorld::State::State(const WorldSettings& s) : settings(s) {
  // Bullet's default pools hold 4096 manifolds and algorithms, built and
  // touched page by page at every scene load; a game scene needs far fewer,
  // and past the pool Bullet takes more from the heap, so only memory moves.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>(pools);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btSoftRigidDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                     config.get());
  filter = std::make_unique<PairFilter>(*this);
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  // Sleeping and static bodies keep their boxes; teleports refresh theirs by hand.
  world->setForceUpdateAllAabbs(false);
  world->getSolverInfo().m_numIterations = std::max(1, s.solverIterations);
  world->setGravity(toBt(s.gravity));
  world->getWorldInfo().m_gravity = toBt(s.gravity);
  world->getWorldInfo().m_sparsesdf.Initialize();
  world->setInternalTickCallback(
      [](btDynamicsWorld* w, btScalar dt) { static_cast<State*>(w->getWorldUserInfo())->stepLooseRopes(dt); }, this,
      false);
}

PhysicsWorld::State::~State() {
  // Joints and ropes hold raw pointers to bodies: they go first.
  joints.forEach([&](JointId, JointRecord& j) {
    if (j.inWorld) world->removeConstraint(j.constraint);
    delete j.constraint;
  });
  ropes.forEach([&](RopeId, RopeRecord& r) {
    if (r.inWorld()) world->removeSoftBody(r.body);
    delete r.body;
  });
  bodies.forEach([&](BodyId, BodyRecord& r) {
    if (r.inWorld) world->removeRigidBody(r.body);
    delete r.body;
    for (btCollisionShape* c : r.children) delete c;
    delete r.shape;
  });
}

BodyRecord* PhysicsWorld::State::find(BodyId id) {
  BodyRecord* r = bodies.get(id);
  assert(r && "stale or null physics body handle");
  return r;
}

const BodyRecord* PhysicsWorld::State::find(BodyId id) const {
  const BodyRecord* r = bodies.get(id);
  assert(r && "stale or null physics body handle");
  return r;
}

PhysicsWorld::PhysicsWorld(const WorldSettings& settings) : s_(std::make_unique<State>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return toGlm(s_->world->getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& g) {
  s_->world->setGravity(toBt(g));
  s_->world->getWorldInfo().m_gravity = toBt(g);
  // Bullet only updates awake bodies; sleeping ones must not keep the old pull.
  s_->bodies.forEach([&](BodyId, BodyRecord& r) {
    if (r.motion == MotionType::Dynamic && r.useGravity) r.body->setGravity(toBt(g));
  });
}

LayerMatrix PhysicsWorld::layers() const { return s_->layers; }

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (s_->layers.collides(a, b) == collide) return;
  s_->layers.set(a, b, collide);
  s_->bodies.forEach([&](BodyId, BodyRecord& r) {
    if (r.layer == a || r.layer == b) s_->readd(r);
  });
}

PairRule PhysicsWorld::pairRule(BodyId a, BodyId b) const {
  if (!s_->bodies.contains(a) || !s_->bodies.contains(b)) return PairRule::ByLayers;
  return s_->ruleOf(a.index, b.index);
}

void PhysicsWorld::setPairRule(BodyId a, BodyId b, PairRule rule) {
  State& s = *s_;
  BodyRecord* ra = s.find(a);
  BodyRecord* rb = s.find(b);
  if (!ra || !rb || a == b || s.ruleOf(a.index, b.index) == rule) return;
  const std::uint64_t key = State::pairKey(a.index, b.index);
  if (rule == PairRule::ByLayers) {
    s.pairRules.erase(key);
    std::erase(ra->ruled, b.index);
    std::erase(rb->ruled, a.index);
  } else {
    if (!s.pairRules.contains(key)) {
      ra->ruled.push_back(b.index);
      rb->ruled.push_back(a.index);
    }
    s.pairRules[key] = rule;
  }
  // The broadphase keeps pairs it has let through: drop this one, and let it
  // in again if the bodies' boxes overlap and the filter now admits it.
  if (!ra->inWorld || !rb->inWorld) return;
  btBroadphaseProxy* pa = ra->body->getBroadphaseHandle();
  btBroadphaseProxy* pb = rb->body->getBroadphaseHandle();
  if (!pa || !pb) return;
  btOverlappingPairCache* cache = s.world->getBroadphase()->getOverlappingPairCache();
  cache->removeOverlappingPair(pa, pb, s.world->getDispatcher());
  if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax))
    cache->addOverlappingPair(pa, pb);
  ra->body->activate(true);
  rb->body->activate(true);
}

void PhysicsWorld::clearPairRules(BodyId body) {
  BodyRecord* r = s_->find(body);
  if (!r) return;
  const std::vector<std::uint32_t> partners = r->ruled;
  for (std::uint32_t other : partners) setPairRule(body, s_->bodies.handleAt(other), PairRule::ByLayers);
}

void PhysicsWorld::State::forgetRules(std::uint32_t index) {
  BodyRecord* r = bodies.atIndex(index);
  if (!r) return;
  for (std::uint32_t other : r->ruled) {
    pairRules.erase(pairKey(index, other));
    if (BodyRecord* o = bodies.atIndex(other)) std::erase(o->ruled, index);
  }
  r->ruled.clear();
}

void PhysicsWorld::step(float dt) {
  assert(dt > 0 && "physics step needs a positive dt");
  if (!(dt > 0)) return;
  State& s = *s_;
  s.lastDt = dt;

  // Drag is ours (Bullet's damping is off): v <- v / (1 + k dt), before forces act.
  s.bodies.forEach([&](BodyId, BodyRecord& r) {
    if (!r.inWorld || r.motion != MotionType::Dynamic || !r.body->isActive()) return;
    if (r.drag > 0) r.body->setLinearVelocity(r.body->getLinearVelocity() / (1 + r.drag * dt));
    if (r.angularDrag > 0)
      r.body->setAngularVelocity(r.body->getAngularVelocity() / (1 + r.angularDrag * dt));
  });

  s.prepareRopes(dt);

  // One step of dt (in `sub` Bullet steps); kinematic velocities come from their pose change.
  // Bullet counts its internal steps from accumulated time; the hair over dt
  // keeps float rounding from ever making it one short.
  const int sub = std::clamp(s.settings.substeps, 1, 8);
  s.world->stepSimulation(dt * (1 + 1e-5f), sub, dt / float(sub));

  // Touching pairs -> enter and exit events.
  s.events.clear();
  btDispatcher* d = s.world->getDispatcher();
  for (int m = 0; m < d->getNumManifolds(); ++m) {
    btPersistentManifold* mf = d->getManifoldByIndexInternal(m);
    if (mf->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = mf->getBody0();
    const btCollisionObject* o1 = mf->getBody1();
    if (o0->getUserIndex2() != int(ObjectKind::Body) || o1->getUserIndex2() != int(ObjectKind::Body))
      continue;
    const auto i0 = static_cast<std::uint32_t>(o0->getUserIndex());
    const auto i1 = static_cast<std::uint32_t>(o1->getUserIndex());
    const BodyRecord* r0 = s.bodies.atIndex(i0);
    const BodyRecord* r1 = s.bodies.atIndex(i1);
    if (!r0 || !r1) continue;
    const bool trig = r0->trigger || r1->trigger;
    for (int p = 0; p < mf->getNumContacts(); ++p) {
      const btManifoldPoint& pt = mf->getContactPoint(p);
      ContactPoint cp;
      cp.point = toGlm(pt.getPositionWorldOnB());
      cp.pointOnA = toGlm(pt.getPositionWorldOnA());
      cp.normal = toGlm(pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      s.pairs.observe({s.bodies.handleAt(i0), shapeIndex(*r0, pt.m_index0)},
                      {s.bodies.handleAt(i1), shapeIndex(*r1, pt.m_index1)}, trig, cp);
    }
  }
  s.pairs.finish(s.events, [&](BodyId id) {
    const BodyRecord* r = s.bodies.get(id);
    return r && r->inWorld;
  });
}

const std::vector<ContactEvent>& PhysicsWorld::events() const { return s_->events; }

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& from, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) const {
  const float len = glm::length(direction);
  if (len < 1e-8f || !(maxDistance > 0)) return std::nullopt;
  const glm::vec3 to = from + direction / len * maxDistance;

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    Callback(const btVector3& a, const btVector3& b, const State& s, std::uint32_t mask, bool trig)
        : ClosestRayResultCallback(a, b), s(s), mask(mask), trig(trig) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex2() != int(ObjectKind::Body)) return false;
      const BodyRecord* r = s.bodies.atIndex(std::uint32_t(o->getUserIndex()));
      return r && (mask >> r->layer & 1u) && (trig || !r->trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const State& s;
    std::uint32_t mask;
    bool trig;
    int child = 0;
  };

  Callback cb(toBt(from), toBt(to), *s_, layerMask, hitTriggers);
  s_->world->rayTest(toBt(from), toBt(to), cb);
  if (!cb.hasHit()) return std::nullopt;
  const auto index = static_cast<std::uint32_t>(cb.m_collisionObject->getUserIndex());
  const BodyRecord* r = s_->bodies.atIndex(index);
  RayHit hit;
  hit.shape = {s_->bodies.handleAt(index), r ? shapeIndex(*r, cb.child) : 0};
  hit.point = toGlm(cb.m_hitPointWorld);
  hit.normal = toGlm(cb.m_hitNormalWorld.normalized());
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

}  // namespace cf::physics
