// Puts a train that runs along its track back where it started, every 30 s.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class RegenTrain : public BehaviourOf<RegenTrain> {
 public:
  static constexpr float kSeconds = 30;  // between two returns

  static const MethodTable<RegenTrain>& methods();
  void start() override;
  // Back to the start at once.
  void Reset();

  Vec3 initPos{0};  // world position at start

  void fields(FieldVisitor& v) override { v.visit("initPos", initPos); }
};

}  // namespace cf::game
