// A coin counter that counts up to its goal.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class MoneyIncreaser : public BehaviourOf<MoneyIncreaser> {
 public:
  void update() override;

  float goal = 0;  // coins
  float curr = 0;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("goal", goal);
    v.visit("curr", curr);
  }
};

}  // namespace cf::game
