// The rope's top rises as minions hang on, so the chain swings over the crowd
// instead of dragging its legs over the launch ground. Sits on the rope's top
// ("Sphere"); each hanging minion lifts the top by a link's drop, the first one
// by less (its catch needs the hands low, the rise comes after it). The top
// never comes down again within an attempt: after the release the hero hangs
// where the throw left him.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class ManSc;

class RopeHoist : public BehaviourOf<RopeHoist> {
 public:
  void fixedUpdate() override;

  Ref<ManSc> hero;
  float firstRise = 1.4f;  // world units for the first minion [>= 0]
  float linkRise = 1.8f;   // world units for each further minion [>= 0]
  float speed = 3.0f;      // world units per second [> 0]

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("hero", hero);
    v.visit("firstRise", firstRise);
    v.visit("linkRise", linkRise);
    v.visit("speed", speed);
  }

 private:
  float risen_ = 0;
  float baseY_ = 0;
  bool based_ = false;
};

// Minions hanging under the hero now, counted down the chain from his hand.
int hangingLinks(const ManSc& hero);

}  // namespace cf::game
