// A ring on the water that spreads and fades: the rings of a splash, or, with
// `period` set, the rings that keep coming round a swimmer. It holds itself
// flat on the surface whatever its parent does (a splash copy is turned on its
// side; a swimmer bobs), and fades its own material.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class RippleRing : public BehaviourOf<RippleRing> {
 public:
  void start() override;
  void update() override;

  float surfaceY = 0;             // world height of the water, world units
  float delay = 0;                // seconds before the ring shows
  float seconds = 1.2f;           // seconds from the first to the last of one ring [> 0]
  float startRadius = 0.4f;       // world units
  float endRadius = 3.5f;         // world units
  float alpha = 0.8f;             // opacity at the start [0, 1]
  float period = 0;               // seconds between rings; 0: one ring only
  bool whileParentDrawn = false;  // hidden while the parent's mesh renderer is off

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("surfaceY", surfaceY);
    v.visit("delay", delay);
    v.visit("seconds", seconds);
    v.visit("startRadius", startRadius);
    v.visit("endRadius", endRadius);
    v.visit("alpha", alpha);
    v.visit("period", period);
    v.visit("whileParentDrawn", whileParentDrawn);
  }

 private:
  float age_ = 0;
};

}  // namespace cf::game
