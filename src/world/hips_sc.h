// The crash detector on a minion's body bone: a hit outside the landing
// corridor (z >= 15, |x| <= 12) kills the minion; for the main minion it also
// counts an ouch on the hero.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class HipsSc : public BehaviourOf<HipsSc> {
 public:
  void onCollisionEnter(const physics::Collision& collision) override;
};

}  // namespace cf::game
