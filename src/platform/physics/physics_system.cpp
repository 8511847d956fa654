/*
 * Runs the fixed step for the registered bodies, standalone colliders, joints and hooks, and turns
 * the library's contact events into behaviour callbacks. Poses go in, the Bullet world steps,
 * poses come out, and only then are events delivered, so callbacks see the objects already moved.
 * Removal leaves a null in its list, which is why walks test each entry and the next step begins
 * by compacting. While delivering_ is set, changes passed to whenSafe() queue in deferred_ and run
 * once the last event is out.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

namespace cf::physics {

namespace {

// Shifts the entries down, so it must not run while the list is being walked.
template <class T>
void compact(std::vector<T*>& list) {
  std::erase(list, nullptr);
}

template <class T>
void unlist(std::vector<T*>& list, T* item) {
  // Nulled, not erased: the list may be being walked.
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) *it = nullptr;
}

// The collider behind one side of a library contact.
Collider* colliderOf(const PhysicsWorld& w, const ShapeRef& ref) {
  if (!w.valid(ref.body)) return nullptr;
  // The user data is the component that owns the body: a lone collider, or a rigid body whose
  // colliders are picked by shape index. This needs colliders() in the same order as the body's
  // child shapes; an index past its end, such as 2 in a list of two, gives null.
  auto* owner = reinterpret_cast<Component*>(w.userData(ref.body));
  if (auto* c = dynamic_cast<Collider*>(owner)) return c;
  if (auto* rb = dynamic_cast<RigidBody*>(owner)) {
    const auto& list = rb->colliders();
    return ref.shape < list.size() ? list[ref.shape] : nullptr;
  }
  return nullptr;
}

// The objects that hear about a collider's contacts: its own, and its body's.
std::vector<GameObject*> listeners(const Collider& c) {
  std::vector<GameObject*> out{&c.gameObject()};
  // With the body on the collider's own object, that object is listed once and so hears each
  // contact once.
  if (RigidBody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
    out.push_back(&rb->gameObject());
  return out;
}

template <class Fn>
void tellBehaviours(GameObject& object, Fn&& fn) {
  // A copy of the list: callbacks may add or remove components.
  for (Behaviour* b : object.getComponents<Behaviour>())
    if (b->isActiveAndEnabled()) fn(*b);
}

struct Resolved {
  ContactKind kind;
  Ref<Collider> a, b;
  std::vector<ContactPoint> points;  // as seen from a
};

Collision collisionFor(Collider& self, Collider& other, const std::vector<ContactPoint>& points,
                       bool selfIsA) {
  Collision c;
  c.thisCollider = Ref<Collider>(self);
  c.collider = Ref<Collider>(other);
  c.rigidbody = Ref<RigidBody>(other.attachedRigidbody());
  c.gameObject = Ref<GameObject>(other.gameObject());
  for (const ContactPoint& p : points) {
    CollisionPoint q;
    // Points are stored as seen from a. For b the other surface point is taken and the normal
    // flipped, (0, 1, 0) becoming (0, -1, 0), so the point lies on the other collider and the
    // normal runs from it to self.
    q.point = selfIsA ? p.point : p.pointOnA;
    q.normal = selfIsA ? p.normal : -p.normal;
    q.separation = p.separation;
    c.contacts.push_back(q);
  }
  return c;
}

}  // namespace

PhysicsSystem::PhysicsSystem(const WorldSettings& settings) : physics_(settings) {}

PhysicsSystem::~PhysicsSystem() = default;

// The first use installs default settings, so a world that needs its own must call install()
// before anything calls this.
PhysicsSystem& PhysicsSystem::of(World& world) {
  if (auto* s = world.tryService<PhysicsSystem>()) return *s;
  return install(world);
}

PhysicsSystem& PhysicsSystem::install(World& world, const WorldSettings& settings) {
  assert(!world.tryService<PhysicsSystem>() && "physics is already installed");
  return world.emplaceService<PhysicsSystem>(settings);
}

// Lists keep the order of registration, which is also the order of syncing in. Pair each add()
// with one remove(), which nulls a single entry.
void PhysicsSystem::add(RigidBody& b) { bodies_.push_back(&b); }
void PhysicsSystem::remove(RigidBody& b) { unlist(bodies_, &b); }
void PhysicsSystem::add(Collider& c) { standalone_.push_back(&c); }
void PhysicsSystem::remove(Collider& c) { unlist(standalone_, &c); }
void PhysicsSystem::add(Joint& j) { joints_.push_back(&j); }
void PhysicsSystem::remove(Joint& j) { unlist(joints_, &j); }
void PhysicsSystem::addHook(StepHook& h) { hooks_.push_back(&h); }
void PhysicsSystem::removeHook(StepHook& h) { unlist(hooks_, &h); }

// Callbacks that remove or reshape bodies come through here, so that colliders still waiting for
// their events are not changed under the delivery loop.
void PhysicsSystem::whenSafe(std::function<void()> change) {
  if (delivering_)
    deferred_.push_back(std::move(change));
  else
    change();
}

void PhysicsSystem::fixedStep(float dt) {
  compact(bodies_);
  compact(standalone_);
  compact(joints_);
  compact(hooks_);
  syncIn();
  // Walked by index with the size read afresh: a hook may add another, which can reallocate the
  // list, and the newcomer is still reached in this pass.
  for (std::size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i]) hooks_[i]->beforeStep(dt);
  physics_.step(dt);
  syncOut();
  for (std::size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i]) hooks_[i]->afterStep(dt);
  deliver();
}

void PhysicsSystem::syncIn() {
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i]) bodies_[i]->syncIn();
  for (std::size_t i = 0; i < standalone_.size(); ++i)
    if (standalone_[i]) standalone_[i]->syncIn();
  // After the poses: a joint made now takes the bodies where the game put them.
  for (std::size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i]) joints_[i]->update();
}

void PhysicsSystem::syncOut() {
  // Parents write first, so a child's own write is the one that stays.
  writeOrder_.clear();
  for (RigidBody* b : bodies_)
    if (b && b->writesPose()) writeOrder_.push_back({b->depth(), b});
  // Depths 2, 0, 1 are written as 0, 1, 2; bodies of equal depth keep their list order, so runs
  // repeat.
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [d, b] : writeOrder_) b->writePose();
  // A separate pass, so that each readBack() comes after every body's write, not just its own.
  for (auto& [d, b] : writeOrder_) b->readBack();
}

void PhysicsSystem::deliver() {
  // Resolve every event to its colliders before any callback can change them.
  std::vector<Resolved> events;
  for (const ContactEvent& e : physics_.events()) {
    Collider* a = colliderOf(physics_, e.a);
    Collider* b = colliderOf(physics_, e.b);
    // An event with a side that no longer leads to a collider is dropped for both sides.
    if (!a || !b) continue;
    events.push_back({e.kind, Ref<Collider>(a), Ref<Collider>(b), e.points});
  }
  delivering_ = true;
  for (const Resolved& e : events) {
    // Each event is told twice, to a about b and then to b about a, with the checks made anew for
    // each side.
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.a : e.b).get();
      Collider* other = (side == 0 ? e.b : e.a).get();
      // A callback may have disabled or destroyed either collider since.
      if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
      if (e.kind == ContactKind::CollisionEnter) {
        const Collision c = collisionFor(*self, *other, e.points, side == 0);
        for (GameObject* o : listeners(*self))
          tellBehaviours(*o, [&](Behaviour& b) { b.onCollisionEnter(c); });
      } else {
        const bool enter = e.kind == ContactKind::TriggerEnter;
        for (GameObject* o : listeners(*self))
          tellBehaviours(*o, [&](Behaviour& b) {
            // Checked before each behaviour, because an earlier one in this same walk may have
            // disabled the other collider.
            if (!other->isActiveAndEnabled()) return;
            if (enter)
              b.onTriggerEnter(*other);
            else
              b.onTriggerExit(*other);
          });
      }
    }
  }
  // Cleared before the flush, so that whenSafe() calls made by a deferred change run directly.
  delivering_ = false;
  flushDeferred();
}

void PhysicsSystem::flushDeferred() {
  // A change may queue more (it runs outside delivery, so it runs at once).
  auto work = std::move(deferred_);
  // A moved-from vector has no guaranteed contents; clearing makes the queue surely empty.
  deferred_.clear();
  for (auto& change : work) change();
}

// The direction need not be unit length: the world normalises it, so maxDistance and the returned
// distance are in world units. A near-zero direction or a maxDistance of zero or less gives no
// hit.
std::optional<RaycastHit> PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
  const auto hit = physics_.raycast(origin, direction, maxDistance, layerMask, hitTriggers);
  if (!hit) return std::nullopt;
  RaycastHit out;
  // May be null when the body's owner gives no collider for the shape; the hit is still returned,
  // with its point, normal and distance.
  out.collider = colliderOf(physics_, hit->shape);
  out.rigidbody = out.collider ? out.collider->attachedRigidbody() : nullptr;
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  return out;
}

}  // namespace cf::physics
