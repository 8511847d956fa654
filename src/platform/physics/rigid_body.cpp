/*
 * Carries settings, poses and collider shapes between a game object and its body in the
 * PhysicsWorld. The setters for settings store the value and forward it only while the body is
 * built; makeDef hands the stored values to createBody when the component is enabled. Around a
 * step, syncIn pushes object poses and pending moves into the world, writePose puts the results on
 * the transforms, and readBack records what the objects then hold. Those records let the next
 * syncIn tell a move by game code from the body's own write. Shape changes and body destruction go
 * through whenSafe and may run later, so their callbacks check that their target still exists.
 */
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace cf::physics {

namespace {

// The collider's shape in the frame of the body's object (position and
// rotation only: bodies carry no scale).
ShapeDef shapeInBody(const Collider& c, const Transform& body) {
  const Transform& t = c.transform();
  ShapeDef s = c.shape(t.lossyScale());
  const Quat bodyInv = glm::inverse(body.rotation());
  // Goes through world space: the collider's centre is placed in the world, then taken relative to
  // the body. With the body at (10, 0, 0) turned 90 degrees about y, a collider at (10, 0, -1)
  // with a zero centre ends up at (1, 0, 0).
  s.center = bodyInv * (t.position() + t.rotation() * s.center - body.position());
  s.rotation = glm::normalize(bodyInv * t.rotation() * s.rotation);
  return s;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quat& q) { return finite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

}  // namespace

RigidBody::~RigidBody() = default;

// Settings ---------------------------------------------------------------------

void RigidBody::setMass(float kg) {
  // Written as !(kg > 0) so that NaN is refused too, since every ordered comparison with NaN is
  // false. Where asserts are compiled out, the old mass stays in force.
  if (!(kg > 0) || !std::isfinite(kg)) {
    assert(false && "rigid body mass must be > 0");
    std::fprintf(stderr, "physics: mass %g of %s ignored; it must be > 0\n", kg,
                 hasOwner() ? name().c_str() : "?");
    return;
  }
  mass_ = kg;
  if (built()) live_->system->physics().setMass(live_->id, kg);
}

void RigidBody::setDrag(float k) {
  // Negative, NaN and infinite values all become 0, so an infinite drag means no drag, not a full
  // stop.
  drag_ = std::isfinite(k) ? std::max(0.f, k) : 0.f;
  if (built()) live_->system->physics().setDrag(live_->id, drag_);
}

void RigidBody::setAngularDrag(float k) {
  angularDrag_ = std::isfinite(k) ? std::max(0.f, k) : 0.f;
  if (built()) live_->system->physics().setAngularDrag(live_->id, angularDrag_);
}

void RigidBody::setUseGravity(bool use) {
  useGravity_ = use;
  if (built()) live_->system->physics().setUseGravity(live_->id, use);
}

void RigidBody::setKinematic(bool kinematic) {
  // Setting the same value again must not reach setMotion, which would bring a moving body to
  // rest.
  if (kinematic_ == kinematic) return;
  if (!kinematic) setSimulated(true);  // nothing would move a dynamic body kept out
  kinematic_ = kinematic;
  if (!built()) return;
  PhysicsWorld& w = live_->system->physics();
  // 1. Start from where the object is now (an animation may have moved it since the
  //    step), or from where a pending physics move was taking it.
  if (live_->moving) transform().setPositionAndRotation(live_->movePos, live_->moveRot);
  // Read back from the transform, not from movePos, because syncIn later compares these records
  // exactly with what the transform returns.
  const Vec3 p = transform().position();
  const Quat q = transform().rotation();
  w.teleport(live_->id, p, q);
  // 2. Switch; Bullet needs the body out of its world and back for this.
  w.setMotion(live_->id, kinematic ? MotionType::Kinematic : MotionType::Dynamic);
  // 3. Both sync paths start from this pose.
  live_->written = true;
  // The written pair serves the dynamic path of syncIn and the pushed pair the kinematic one. With
  // both set, the next syncIn sees no move, whichever way the switch went.
  live_->writtenPos = live_->pushedPos = p;
  live_->writtenRot = live_->pushedRot = q;
  live_->moving = false;
}

void RigidBody::setSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  // Stored before the built check, so that a body made later starts enabled or disabled to match.
  simulated_ = simulated;
  if (!built()) return;
  PhysicsWorld& w = live_->system->physics();
  if (!simulated) {
    // A pending move would get no step to finish in, so the object takes the target pose now.
    if (live_->moving) transform().setPositionAndRotation(live_->movePos, live_->moveRot);
    live_->moving = false;
    w.setEnabled(live_->id, false);
    return;
  }
  // Back where the object stands now (an animation moved it meanwhile), at rest.
  const Vec3 p = transform().position();
  const Quat q = transform().rotation();
  // The pose is set before the body is enabled, so it does not come back at the place where it was
  // taken out.
  w.teleport(live_->id, p, q);
  w.setEnabled(live_->id, true);
  w.setVelocity(live_->id, Vec3(0));
  w.setAngularVelocity(live_->id, Vec3(0));
  live_->written = true;
  live_->writtenPos = live_->pushedPos = p;
  live_->writtenRot = live_->pushedRot = q;
}

void RigidBody::setFreeze(Axes position, Axes rotation) {
  freezePosition_ = position;
  freezeRotation_ = rotation;
  if (built()) live_->system->physics().setFreeze(live_->id, position, rotation);
}

// State ------------------------------------------------------------------------

Vec3 RigidBody::velocity() const { return built() ? live_->system->physics().velocity(live_->id) : Vec3(0); }

// Unlike the settings, a velocity is not remembered: set while there is no body, it is lost.
void RigidBody::setVelocity(const Vec3& v) {
  if (built()) live_->system->physics().setVelocity(live_->id, v);
}

Vec3 RigidBody::angularVelocity() const {
  return built() ? live_->system->physics().angularVelocity(live_->id) : Vec3(0);
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  if (built()) live_->system->physics().setAngularVelocity(live_->id, w);
}

Vec3 RigidBody::position() const {
  if (!built()) return hasOwner() ? transform().position() : Vec3(0);
  // While a move is pending this returns its target, so a caller reads back what it just asked
  // for, before the step has run.
  return live_->moving ? live_->movePos : live_->system->physics().position(live_->id);
}

Quat RigidBody::rotation() const {
  if (!built()) return hasOwner() ? transform().rotation() : Quat(1, 0, 0, 0);
  return live_->moving ? live_->moveRot : live_->system->physics().rotation(live_->id);
}

Vec3 RigidBody::pointVelocity(const Vec3& p) const {
  return built() ? live_->system->physics().pointVelocity(live_->id, p) : Vec3(0);
}

Vec3 RigidBody::inertia() const { return built() ? live_->system->physics().inertia(live_->id) : Vec3(0); }

void RigidBody::addForce(const Vec3& f, ForceMode mode) {
  if (built()) live_->system->physics().addForce(live_->id, f, mode);
}

// Turns the local force into world axes: on a body turned 90 degrees about y, (0, 0, 1) pushes
// along world +x.
void RigidBody::addRelativeForce(const Vec3& f, ForceMode mode) { addForce(rotation() * f, mode); }

void RigidBody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
  if (built()) live_->system->physics().addForceAtPosition(live_->id, f, p, mode);
}

void RigidBody::addTorque(const Vec3& t, ForceMode mode) {
  if (built()) live_->system->physics().addTorque(live_->id, t, mode);
}

void RigidBody::addRelativeTorque(const Vec3& t, ForceMode mode) { addTorque(rotation() * t, mode); }

void RigidBody::movePosition(const Vec3& p) {
  if (!built()) return;
  if (!kinematic_) {
    live_->system->physics().teleport(live_->id, p, rotation());
    return;
  }
  // The first move since the last step fills in the half it was not given; a later moveRotation
  // then changes only the rotation, and both reach the body as one pose. This must come before
  // moving is set, because from then on rotation() returns moveRot itself.
  if (!live_->moving) live_->moveRot = rotation();
  live_->moving = true;
  live_->movePos = p;
}

void RigidBody::moveRotation(const Quat& q) {
  if (!built()) return;
  if (!kinematic_) {
    live_->system->physics().teleport(live_->id, position(), q);
    return;
  }
  if (!live_->moving) live_->movePos = position();
  live_->moving = true;
  live_->moveRot = glm::normalize(q);
}

bool RigidBody::isSleeping() const { return built() && live_->system->physics().sleeping(live_->id); }

void RigidBody::wakeUp() {
  if (built()) live_->system->physics().wakeUp(live_->id);
}

void RigidBody::sleep() {
  if (built()) live_->system->physics().sleep(live_->id);
}

void RigidBody::setPairRule(RigidBody& other, PairRule rule) {
  // Body ids mean something only within their own world, so both bodies must belong to the same
  // system.
  if (built() && other.built() && live_->system == other.live_->system)
    live_->system->physics().setPairRule(live_->id, other.live_->id, rule);
}

void RigidBody::clearPairRules() {
  if (built()) live_->system->physics().clearPairRules(live_->id);
}

// Lifecycle --------------------------------------------------------------------

BodyDef RigidBody::makeDef() const {
  BodyDef d;
  d.motion = kinematic_ ? MotionType::Kinematic : MotionType::Dynamic;
  d.position = transform().position();
  d.rotation = transform().rotation();
  d.mass = mass_;
  d.drag = drag_;
  d.angularDrag = angularDrag_;
  d.useGravity = useGravity_;
  d.layer = gameObject().layer();
  d.freezePosition = freezePosition_;
  d.freezeRotation = freezeRotation_;
  // Stored as a Component pointer, so a reader must cast back to Component first; the address of
  // that base may differ from the RigidBody's.
  d.userData = reinterpret_cast<std::uint64_t>(static_cast<const Component*>(this));
  d.enabled = simulated_;
  return d;
}

void RigidBody::onEnable() {
  PhysicsSystem& sys = PhysicsSystem::of(world());
  live_->system = &sys;
  // The id has to be set before collectColliders, because rebuildShapes does nothing on a body
  // that is not built. The body starts without shapes and gets them there.
  live_->id = sys.physics().createBody(makeDef());
  live_->written = true;
  live_->writtenPos = live_->pushedPos = transform().position();
  live_->writtenRot = live_->pushedRot = transform().rotation();
  sys.add(*this);
  collectColliders();
}

void RigidBody::onDisable() {
  PhysicsSystem& sys = *live_->system;
  sys.remove(*this);
  // Colliders that stay live find a new home (a body further up, or alone).
  const std::vector<Collider*> held = live_->colliders;
  // Emptied before the loop, so this body no longer lists a collider that another body may take
  // over in rehome.
  live_->colliders.clear();
  for (Collider* c : held) {
    c->setOwner(nullptr);
    // A collider on an object that is going inactive is about to be disabled too.
    if (c->isActiveAndEnabled() && c->gameObject().activeInHierarchy()) c->rehome();
  }
  const BodyId id = live_->id;
  // From here on built() is false: setters only store, and a shape rebuild still waiting drops
  // out.
  live_->id = {};
  live_->moving = false;
  // Captures the id by value and not the component, which may be gone when this runs. The validity
  // check covers a body destroyed in the meantime.
  sys.whenSafe([&sys, id] {
    if (sys.physics().valid(id)) sys.physics().destroyBody(id);
  });
}

// Takes the live colliders on this object and below it, up to objects that
// have a body of their own.
void RigidBody::collectColliders() {
  std::vector<Collider*> found;
  auto walk = [&](auto&& self, GameObject& o) -> void {
    if (&o != &gameObject()) {
      // Returning here skips the whole subtree: with torso, arm and hand nested and a body on the
      // torso and arm, the hand's collider goes to the arm.
      for (RigidBody* rb : o.getComponents<RigidBody>())
        if (rb->enabled()) return;  // it claims its own colliders
    }
    // An object's own colliders are added before those of its children, so the body's own object
    // comes first in shape order.
    for (Collider* c : o.getComponents<Collider>())
      if (c->isActiveAndEnabled() && !c->standsAlone()) found.push_back(c);
    for (Transform* child : o.transform().children())
      if (child->gameObject().activeInHierarchy()) self(self, child->gameObject());
  };
  walk(walk, gameObject());
  for (Collider* c : found) c->leave();
  for (Collider* c : found) {
    c->setOwner(this);
    // Added directly rather than through attach, which would rebuild the shape once per collider;
    // one rebuild at the end covers them all.
    live_->colliders.push_back(c);
  }
  // Standing-alone colliders below (triggers) follow this body from now on.
  for (Collider* c : gameObject().getComponentsInChildren<Collider>())
    if (c->isActiveAndEnabled() && c->standsAlone() && c->attachedRigidbody() != this && c->canMove())
      c->rehome();
  rebuildShapes();
}

void RigidBody::attach(Collider& c) {
  if (std::find(live_->colliders.begin(), live_->colliders.end(), &c) != live_->colliders.end()) return;
  live_->colliders.push_back(&c);
  c.setOwner(this);
  rebuildShapes();
}

void RigidBody::detach(Collider& c) {
  auto it = std::find(live_->colliders.begin(), live_->colliders.end(), &c);
  if (it == live_->colliders.end()) return;
  // Later colliders move down one place, so the indices stored in the shapes need the rebuild
  // below: after removing the first of three, the others become 0 and 1.
  live_->colliders.erase(it);
  c.setOwner(nullptr);
  rebuildShapes();
}

void RigidBody::rebuildShapes() {
  if (!built()) return;
  PhysicsSystem& sys = *live_->system;
  // The callback may run after this component is gone; the Ref lets it find out, where a raw
  // pointer could not.
  Ref<RigidBody> self(this);
  sys.whenSafe([self, &sys] {
    RigidBody* rb = self.get();
    if (!rb || !rb->built()) return;
    std::vector<ShapeDef> shapes;
    // Reads the collider list when the callback runs, not when it was queued, so several waiting
    // rebuilds all produce the latest shape.
    for (std::size_t i = 0; i < rb->live_->colliders.size(); ++i) {
      ShapeDef s = shapeInBody(*rb->live_->colliders[i], rb->transform());
      // The shape's index in colliders(), which leads from a shape back to its collider.
      s.userData = static_cast<std::uint32_t>(i);
      shapes.push_back(s);
    }
    PhysicsWorld& w = sys.physics();
    w.setShapes(rb->live_->id, shapes);
    if (!rb->live_->colliders.empty()) {
      // Friction and bounciness are set per body, so the first collider decides for all; the
      // values of the others have no effect.
      const Collider& first = *rb->live_->colliders.front();
      w.setFriction(rb->live_->id, first.friction(), first.bounciness());
    }
  });
}

// Step sync --------------------------------------------------------------------

void RigidBody::syncIn() {
  if (!built() || !simulated_) return;
  PhysicsWorld& w = live_->system->physics();
  const int layer = gameObject().layer();
  if (w.layer(live_->id) != layer) w.setLayer(live_->id, layer);
  const Vec3 p = transform().position();
  const Quat q = transform().rotation();
  if (kinematic_) {
    // A pending physics move wins over any change to the object's transform. The pushed pose is
    // left alone here, as readBack sets it once the object has followed.
    if (live_->moving) {
      w.moveTo(live_->id, live_->movePos, live_->moveRot);
    } else if (p != live_->pushedPos || q != live_->pushedRot) {
      // Only a changed pose is sent. An object moved from x = 1 to x = 1.1 before a step of 0.02 s
      // gives the body 5 m/s.
      w.moveTo(live_->id, p, q);
      live_->pushedPos = p;
      live_->pushedRot = q;
    }
    return;
  }
  // Dynamic: the object was moved by the game (or with a parent) since our write.
  if (live_->written && (p != live_->writtenPos || q != live_->writtenRot)) w.teleport(live_->id, p, q);
}

void RigidBody::writePose() {
  if (!built() || !simulated_) return;
  // Without a pending move, a kinematic body follows its object, so there is nothing to write
  // back.
  if (kinematic_ && !live_->moving) return;
  PhysicsWorld& w = live_->system->physics();
  if (!kinematic_ && w.sleeping(live_->id) && live_->written) return;
  const Vec3 p = w.position(live_->id);
  const Quat q = w.rotation(live_->id);
  if (!finite(p) || !finite(q)) {
    // A blown-up solve must not poison the scene: back to the last good pose, at rest.
    if (!live_->reportedBlowUp)
      std::fprintf(stderr, "physics: %s blew up; put back at rest\n", name().c_str());
    // One message per built-up state is enough; later blow-ups are still put back, but quietly.
    live_->reportedBlowUp = true;
    w.teleport(live_->id, live_->writtenPos, live_->writtenRot);
    w.setVelocity(live_->id, Vec3(0));
    w.setAngularVelocity(live_->id, Vec3(0));
    // Leaves before the transform is touched, so readBack records the object's finite pose and not
    // the broken one.
    return;
  }
  transform().setPositionAndRotation(p, q);
}

void RigidBody::readBack() {
  if (!built() || !simulated_) return;
  if (kinematic_) {
    if (!live_->moving) return;
    live_->moving = false;
    // The object has just followed the body; recording its pose keeps the next syncIn from taking
    // that write for a new motion.
    live_->pushedPos = transform().position();
    live_->pushedRot = transform().rotation();
    return;
  }
  live_->written = true;
  // Taken from the transform after all writes, since writing a parent also shifts its children's
  // world poses. Recorded too early, such a shift from 5 to 6 would look like a move by the game
  // and teleport the body.
  live_->writtenPos = transform().position();
  live_->writtenRot = transform().rotation();
}

int RigidBody::depth() const {
  // Counts ancestors: 0 for a root object, 2 for its grandchild. An ancestor always has the
  // smaller number, so sorting by depth puts parents before children.
  int d = 0;
  for (const Transform* t = transform().parent(); t; t = t->parent()) ++d;
  return d;
}

void RigidBody::fields(FieldVisitor& v) {
  // Settings only: the contents of live_ belong to a built body and are set up again by onEnable.
  v.visit("mass", mass_);
  v.visit("drag", drag_);
  v.visit("angularDrag", angularDrag_);
  v.visit("useGravity", useGravity_);
  v.visit("isKinematic", kinematic_);
  v.visit("simulated", simulated_);
  v.visit("freezePositionX", freezePosition_.x);
  v.visit("freezePositionY", freezePosition_.y);
  v.visit("freezePositionZ", freezePosition_.z);
  v.visit("freezeRotationX", freezeRotation_.x);
  v.visit("freezeRotationY", freezeRotation_.y);
  v.visit("freezeRotationZ", freezeRotation_.z);
}

}  // namespace cf::physics
