// Marks the pointing-hand prop; it has no fields or behaviour of its own.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class Handsc : public BehaviourOf<Handsc> {};

}  // namespace cf::game
