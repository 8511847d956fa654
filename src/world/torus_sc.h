// The swing ring's flag: the catch sets `loop` when a minion takes hold; the
// ring itself shows nothing of it.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class TorusSc : public BehaviourOf<TorusSc> {
 public:
  void update() override;

  bool loop = false;  // a minion has taken hold
  int prevrand = -1;  // never read
  int times = 0;      // never used
  bool good = false;  // never used
  bool once = true;   // cleared in the first frame with `loop` set

  void fields(FieldVisitor& v) override {
    v.visit("loop", loop);
    v.visit("prevrand", prevrand);
    v.visit("times", times);
    v.visit("good", good);
    v.visit("once", once);
  }
};

}  // namespace cf::game
