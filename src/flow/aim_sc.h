// Aims the hero rig: a sway from the reticle's yaw, or in the hold scheme a
// pitch that follows the sliding target.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class AimSc : public BehaviourOf<AimSc> {
 public:
  void start() override;
  void update() override;

  float speed = 1;
  bool active = false;
  float initZ = 0;
  Ref<Transform> reticle;
  Ref<Transform> reticle2;
  float match = 0;  // aim yaw, degrees
  float upwards = 0;
  float _direction = 1;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("speed", speed);
    v.visit("active", active);
    v.visit("initZ", initZ);
    v.visit("reticle", reticle);
    v.visit("reticle2", reticle2);
    v.visit("match", match);
    v.visit("upwards", upwards);
    v.visit("_direction", _direction);
  }
};

// The hold scheme's sliding target, child 0 of the reticle.
class TargetSc : public BehaviourOf<TargetSc> {
 public:
  static const MethodTable<TargetSc>& methods();
  void Move();
  void MoveForward();
  void MoveBack();
  void Stop();
};

// Hides the rotating marker it sits on in the hold scheme.
class UpDownSc : public BehaviourOf<UpDownSc> {
 public:
  static const MethodTable<UpDownSc>& methods();
  void start() override;
  void DoHide();
};

}  // namespace cf::game
