#include "platform/rope/rope_connection.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/rope/rope.h"

namespace cf::rope {

RopeConnection::~RopeConnection() = default;

Rope* RopeConnection::rope() const { return rope_.get(); }

void RopeConnection::setRope(Rope* rope) {
  rope_ = Ref<Rope>(rope);
  if (isActiveAndEnabled()) apply();
}

void RopeConnection::setEnd(End end) {
  end_ = end;
  if (isActiveAndEnabled()) apply();
}

void RopeConnection::setPoint(const Vec3& p) {
  point_ = p;
  if (isActiveAndEnabled()) {
    release();  // the anchor point is fixed when the end is tied
    apply();
  }
}

bool RopeConnection::attached() const {
  return live_->system && live_->rope && live_->system->physics().valid(live_->rope);
}

void RopeConnection::onEnable() {
  live_->system = &physics::PhysicsSystem::of(world());
  live_->system->addHook(*this);
  apply();
}

void RopeConnection::onDisable() {
  release();
  if (live_->system) live_->system->removeHook(*this);
}

void RopeConnection::beforeStep(float) { apply(); }

// Brings the tie in line with the settings: the rope as it is built now, the
// body on this object (or the object itself), the chosen end.
void RopeConnection::apply() {
  if (!live_->system) return;
  physics::PhysicsWorld& w = live_->system->physics();
  Rope* r = rope_.get();
  const physics::RopeId rid = r && r->isActiveAndEnabled() ? r->ropeId() : physics::RopeId{};
  physics::RigidBody* rb = gameObject().getComponent<physics::RigidBody>();
  const bool wantsBody = rb && rb->enabled();
  const physics::BodyId bid = wantsBody && rb->isActiveAndEnabled() ? rb->bodyId() : physics::BodyId{};
  const Vec3 local = point_ * transform().lossyScale();

  const bool same = live_->rope == rid && live_->body == bid && live_->end == end_ &&
                    live_->pinned == !wantsBody && rid && w.valid(rid);
  if (!same) {
    release();
    if (!rid || !w.valid(rid) || (wantsBody && !bid)) return;  // wait until both exist
    live_->rope = rid;
    live_->body = bid;
    live_->end = end_;
    live_->pinned = !wantsBody;
    if (bid) w.attachRopeEnd(rid, end_, bid, local);
  }
  // A held end without a body follows the object.
  if (live_->pinned) w.pinRopeEnd(rid, end_, transform().transformPoint(point_));
}

void RopeConnection::release() {
  if (live_->system && live_->rope && live_->system->physics().valid(live_->rope))
    live_->system->physics().releaseRopeEnd(live_->rope, live_->end);
  live_->rope = {};
  live_->body = {};
  live_->pinned = false;
}

void RopeConnection::fields(FieldVisitor& v) {
  v.visit("rope", rope_);
  int end = end_ == End::First ? 0 : 1;
  v.visit("end", end);
  end_ = end == 0 ? End::First : End::Last;
  v.visit("point", point_);
}

}  // namespace cf::rope
