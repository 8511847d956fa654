// A planet that drifts and tumbles slowly: at start it draws a small turning
// and a small up or down push for the constant force on its object.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class MarsSc : public BehaviourOf<MarsSc> {
 public:
  static constexpr float kMaxTorque = 0.5f;   // each own axis, newton metres
  static constexpr float kMaxPush = 0.15f;    // up or down, newtons

  void start() override;
};

}  // namespace cf::game
