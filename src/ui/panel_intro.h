// Lets the landing show before the result panel covers it: each time the panel
// is switched on it starts at zero size, waits a moment and grows in with a
// little overshoot. The panel is active (and its texts set) from the first
// frame; only its look waits.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class PanelIntro : public BehaviourOf<PanelIntro> {
 public:
  void onEnable() override;

  float waitSeconds = 0.7f;  // game seconds at zero size
  float growSeconds = 0.3f;  // then to full size, out-back

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("waitSeconds", waitSeconds);
    v.visit("growSeconds", growSeconds);
  }
};

}  // namespace cf::game
