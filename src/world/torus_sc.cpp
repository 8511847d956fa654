/*
 * While `loop` is unset, each frame cancels this component's pending timed calls.
 */
#include "world/torus_sc.h"

namespace cf::game {

void TorusSc::update() {
  if (!loop)
    cancelInvoke();
  else
    once = false;
}

}  // namespace cf::game
