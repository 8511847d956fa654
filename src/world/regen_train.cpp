/*
 * Remembers the start position and restores it through a repeating call by name, which needs the
 * "Reset" entry in methods(); rotation is left alone.
 */
#include "world/regen_train.h"

#include "platform/core/transform.h"

namespace cf::game {

const MethodTable<RegenTrain>& RegenTrain::methods() {
  static const MethodTable<RegenTrain> t = MethodTable<RegenTrain>().add("Reset", &RegenTrain::Reset);
  return t;
}

void RegenTrain::start() {
  initPos = transform().position();
  invokeRepeating("Reset", kSeconds, kSeconds);
}

void RegenTrain::Reset() { transform().setPosition(initPos); }

}  // namespace cf::game
