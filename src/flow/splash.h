// The splash scene's one behaviour: sets up the engine, then opens the game scene.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class Splash : public BehaviourOf<Splash> {
 public:
  static const MethodTable<Splash>& methods();
  void start() override;
  void Start2();
};

}  // namespace cf::game
