// The wandering demonstration character: a gull that circles over the launch
// site and hops to a new place at every attempt reset.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class Player : public BehaviourOf<Player> {
 public:
  static const MethodTable<Player>& methods();
  void fields(FieldVisitor& v) override;
  void update() override;
  // A new random place (each local coordinate in [-10, 10]) and a whole-degree yaw.
  void Reset();

  float speed = 4;  // world units per second along its heading
  float turn = 25;  // degrees per second
};

}  // namespace cf::game
