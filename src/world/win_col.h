// The castle's solid collider: a main minion that touches it wins the castle
// landing (it dies as a flyer, dances on the castle and is paid 11), once per
// attempt.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class WinCol : public BehaviourOf<WinCol> {
 public:
  void fields(FieldVisitor& v) override { v.visit("doonce", doonce); }
  void onCollisionEnter(const physics::Collision& collision) override;

  bool doonce = true;  // cleared at each castle contact; read by nothing
};

}  // namespace cf::game
