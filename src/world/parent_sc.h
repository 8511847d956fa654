// A prop that travels along the world z axis between z = -20 and z = 0, four
// seconds each way at an even speed.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class ParentSc : public BehaviourOf<ParentSc> {
 public:
  void start() override { travel(); }

  float dir = 1;  // 1: the next trip goes to z = -20; -1: to z = 0

  void fields(FieldVisitor& v) override { v.visit("dir", dir); }

 private:
  void travel();
};

}  // namespace cf::game
