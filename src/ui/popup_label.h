// A rating label ("Perfect!", "Ouch!") that pops up on the canvas: it grows
// from nothing with a little overshoot, holds, fades out and removes itself.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class PopUpLabel : public BehaviourOf<PopUpLabel> {
 public:
  void fields(FieldVisitor& v) override;
  void start() override;

  float growSeconds = 0.35f;  // scale 0 to 1, out-back
  float fadeAfter = 1.0f;     // seconds from the start until the fade begins
  float fadeSeconds = 0.4f;
  float lifeSeconds = 1.5f;   // destroyed this long after it starts [>= fadeAfter + fadeSeconds]
};

}  // namespace cf::game
