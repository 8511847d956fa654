// Marks the balloon prop; it has no fields or behaviour of its own.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class baloonSc : public BehaviourOf<baloonSc> {};

}  // namespace cf::game
