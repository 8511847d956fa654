// A coin counter that counts up to its goal.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class MoneyIncreaser : public BehaviourOf<MoneyIncreaser> {
 public:
  void fields(FieldVisitor& v) override;
  void update() override;

  float goal = 0;  // coins
  float curr = 0;
};

}  // namespace cf::game
