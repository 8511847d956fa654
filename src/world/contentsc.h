// Grows its target to full size in 0.1 s when its object is enabled, and
// shrinks it to nothing when it is disabled.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class contentsc : public BehaviourOf<contentsc> {
 public:
  void onEnable() override { scaleTarget(1); }
  void onDisable() override { scaleTarget(0); }

  Ref<GameObject> target;  // scene data

  void fields(FieldVisitor& v) override { v.visit("target", target); }

 private:
  void scaleTarget(float to);
};

}  // namespace cf::game
