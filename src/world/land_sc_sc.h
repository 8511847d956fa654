// A solid landing surface: grades a released minion that touches it (the grade
// the HUD shows) without paying anything.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class LandScSc : public BehaviourOf<LandScSc> {
 public:
  void fields(FieldVisitor& v) override { v.visit("once", once); }
  void onCollisionEnter(const physics::Collision& collision) override;

  bool once = true;  // cleared at each grading contact; read by nothing
};

}  // namespace cf::game
