// A rating label ("Perfect!", "Ouch!") that pops up on the canvas: it grows
// from nothing with a little overshoot, holds, fades out and removes itself.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class PopUpLabel : public BehaviourOf<PopUpLabel> {
 public:
  void start() override;

  float growSeconds = 0.35f;  // scale 0 to 1, out-back
  float fadeAfter = 1.0f;     // seconds from the start until the fade begins
  float fadeSeconds = 0.4f;
  float lifeSeconds = 1.5f;   // destroyed this long after it starts [>= fadeAfter + fadeSeconds]

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("growSeconds", growSeconds);
    v.visit("fadeAfter", fadeAfter);
    v.visit("fadeSeconds", fadeSeconds);
    v.visit("lifeSeconds", lifeSeconds);
  }
};

}  // namespace cf::game
