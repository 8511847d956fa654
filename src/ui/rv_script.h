// An offer button: a rewarded video for a free upgrade, a golden trampoline
// or triple winnings. Clicking it starts the video and removes the button.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class RVScript : public BehaviourOf<RVScript> {
 public:
  static const MethodTable<RVScript>& methods();
  void fields(FieldVisitor& v) override;
  void start() override;

  void Clicked();
  void ClickedTrampoline();
  void ClickedBonus();

  int index = 0;            // store item of a free-upgrade offer
  bool trampoline = false;  // an in-flight or landing offer
  bool bonus = false;       // with trampoline: triple winnings
};

}  // namespace cf::game
