#include "platform/physics/joint.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace cf::physics {

Joint::~Joint() = default;

RigidBody* Joint::connectedBody() const { return connected_.get(); }

// The joint is (re)made in the next step's pose sync, not here: game code often
// moves the bodies into place in the same frame, and the joint must take them there.
void Joint::setConnectedBody(RigidBody* body) {
  connected_ = Ref<RigidBody>(body);
  hadConnected_ = body != nullptr;
}

PhysicsWorld* Joint::world() const { return live_->system ? &live_->system->physics() : nullptr; }

void Joint::onEnable() {
  live_->system = &PhysicsSystem::of(Component::world());
  live_->system->add(*this);
}

void Joint::onDisable() {
  if (!live_->system) return;
  live_->system->remove(*this);
  drop();
}

void Joint::drop() {
  if (!live_->id) return;
  PhysicsSystem& sys = *live_->system;
  const JointId id = live_->id;
  live_->id = {};
  live_->body = live_->connected = {};
  sys.whenSafe([&sys, id] {
    if (sys.physics().valid(id)) sys.physics().destroyJoint(id);
  });
}

void Joint::update() {
  if (!live_->system || !isActiveAndEnabled()) return;
  PhysicsWorld& w = live_->system->physics();
  RigidBody* own = ownBody();
  RigidBody* other = connected_.get();
  const BodyId a = own && own->isActiveAndEnabled() ? own->bodyId() : BodyId{};
  const BodyId b = other && other->isActiveAndEnabled() ? other->bodyId() : BodyId{};
  // Nothing to hold: no body here, or the connected one is set but not there.
  const bool ready = a && (b || !hadConnected_) && a != b;
  const bool current = live_->id && w.valid(live_->id) && live_->body == a && live_->connected == b;
  if (ready && current) return;
  if (live_->id && !current) drop();
  if (!ready) return;
  live_->id = create(w, a, b);
  live_->body = a;
  live_->connected = b;
}

RigidBody* Joint::ownBody() {
  // An object has one body: a switched-off one stays this joint's body, so
  // the parts of a walking minion do not look for it again every step.
  RigidBody* rb = live_->own.get();
  if (!rb || rb->destroyPending()) {
    rb = gameObject().getComponent<RigidBody>();
    live_->own = Ref<RigidBody>(rb);
  }
  return rb;
}

void Joint::fields(FieldVisitor& v) {
  v.visit("connectedBody", connected_);
  v.visit("hasConnectedBody", hadConnected_);
}

}  // namespace cf::physics
