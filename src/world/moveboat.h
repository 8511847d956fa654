// A boat or any prop that travels to a far local position and back, for ever:
// gliding back over the same time, or jumping back to its start.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class moveboat : public BehaviourOf<moveboat> {
 public:
  void start() override;

  bool mirror = true;    // glide back; otherwise jump back to the start
  Vec3 endpos{0};        // local position at the far end (scene data)
  Vec3 initpos{0};       // local position at start
  float time = 10;       // seconds per trip

  void fields(FieldVisitor& v) override {
    v.visit("mirror", mirror);
    v.visit("endpos", endpos);
    v.visit("initpos", initpos);
    v.visit("time", time);
  }

 private:
  void moveOut();
  void moveHome();
};

}  // namespace cf::game
