// A prop that swings along the world z axis between z = 3 and z = -3, one
// swing every factor x weight seconds.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class MoverSc : public BehaviourOf<MoverSc> {
 public:
  static const MethodTable<MoverSc>& methods();
  void start() override;
  // One swing to `dist`, then the next one is called by name.
  void Loop();

  float factor = 0.5f;  // seconds per swing, with weight
  float weight = 1;
  float dist = 0;       // world z of the next swing's end

  void fields(FieldVisitor& v) override {
    v.visit("factor", factor);
    v.visit("weight", weight);
    v.visit("dist", dist);
  }
};

}  // namespace cf::game
