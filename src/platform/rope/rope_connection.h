// Binds a rope's end to this object: to its rigid body at `point` (in the
// object's own frame) when it has one, else to the object itself, which then
// holds the end in place wherever the object goes. The rope and a dynamic body
// pull on each other: the rope carries the body's weight, and a swinging body
// swings the rope. Enabling, disabling and pointing at another rope take
// effect before the next physics step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/fresh.h"
#include "platform/physics/handle.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rope_def.h"

namespace cf::rope {

class Rope;

class RopeConnection : public ComponentOf<RopeConnection>, public physics::StepHook {
 public:
  using End = physics::RopeEnd;

  RopeConnection() = default;
  RopeConnection(const RopeConnection& other) = default;
  ~RopeConnection() override;

  Rope* rope() const;
  void setRope(Rope* rope);
  End end() const { return end_; }
  void setEnd(End end);
  const Vec3& point() const { return point_; }
  void setPoint(const Vec3& localPoint);  // scaled by the object's world scale

  // True while the end is actually held (rope built, body present).
  bool attached() const;

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;
  void beforeStep(float dt) override;

 private:
  struct Live {
    physics::PhysicsSystem* system = nullptr;
    physics::RopeId rope;  // what is applied now
    physics::BodyId body;
    End end = End::Last;
    bool pinned = false;
  };
  void apply();
  void release();

  Ref<Rope> rope_;
  End end_ = End::Last;
  Vec3 point_{0};
  physics::Fresh<Live> live_;
};

}  // namespace cf::rope
