// Behaviours: components with per-frame hooks, timed calls by name and routines.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/methods.h"
#include "platform/core/routine.h"

namespace cf {

namespace physics {
class Collider;
struct Collision;
}  // namespace physics

class Behaviour : public Component {
 public:
  using KeySelf = Behaviour;
  bool isA(TypeKey key) const override { return key == typeKey<Behaviour>() || Component::isA(key); }
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}
  ~Behaviour() override;

  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  // Trigger and collision enter, delivered after the physics step.
  virtual void onTriggerEnter(physics::Collider& other) {}
  virtual void onTriggerExit(physics::Collider& other) {}
  virtual void onCollisionEnter(const physics::Collision& collision) {}
  // Called by the animator on this object between posing and solving IK.
  virtual void onAnimatorIK(int layer) {}

  // Calls a method registered for calls by name; false if there is none.
  virtual bool call(std::string_view method, const MethodArg& arg = {}) { return false; }

  // Timed calls by name on this behaviour, in seconds of game time.
  void invoke(std::string_view method, float delaySeconds);
  void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void cancelInvoke(std::string_view method);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;

  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

 private:
  friend class World;
  int updateSlot_ = -1;  // index in the world's update list, -1 when not in it
};

// Clone and call-by-name for a behaviour class:
//   class ManSc : public BehaviourOf<ManSc> {
//     static const MethodTable<ManSc>& methods();  // optional
//   };
template <class Self, class Base = Behaviour>
class BehaviourOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  bool call(std::string_view method, const MethodArg& arg = {}) override {
    if constexpr (requires { Self::methods(); }) {
      if (Self::methods().call(static_cast<Self&>(*this), method, arg)) return true;
    }
    return Base::call(method, arg);
  }
  using KeySelf = Self;
  bool isA(TypeKey key) const override { return key == typeKey<Self>() || Base::isA(key); }
};

}  // namespace cf
