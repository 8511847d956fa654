// The wandering demonstration character: a gull that circles over the launch
// site and hops to a new place at every attempt reset.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class Player : public BehaviourOf<Player> {
 public:
  static const MethodTable<Player>& methods();
  void update() override;
  // A new random place (each local coordinate in [-10, 10]) and a whole-degree yaw.
  void Reset();

  float speed = 4;  // world units per second along its heading
  float turn = 25;  // degrees per second

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("speed", speed);
    v.visit("turn", turn);
  }
};

}  // namespace cf::game
