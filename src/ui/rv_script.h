// An offer button: a rewarded video for a free upgrade, a golden trampoline
// or triple winnings. Clicking it starts the video and removes the button.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class RVScript : public BehaviourOf<RVScript> {
 public:
  static const MethodTable<RVScript>& methods();
  void start() override;

  void Clicked();
  void ClickedTrampoline();
  void ClickedBonus();

  int index = 0;            // store item of a free-upgrade offer
  bool trampoline = false;  // an in-flight or landing offer
  bool bonus = false;       // with trampoline: triple winnings

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("index", index);
    v.visit("trampoline", trampoline);
    v.visit("bonus", bonus);
  }
};

}  // namespace cf::game
