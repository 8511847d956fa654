/*
 * Start-up runs in two steps: start() sets the time scale and tween capacity, then schedules
 * Start2() by name, which stores the first-run key before it loads scene 1.
 */
#include "flow/splash.h"

#include "kit/progress_keys.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"

namespace cf::game {

const MethodTable<Splash>& Splash::methods() {
  static const MethodTable<Splash> table = MethodTable<Splash>().add("Start2", &Splash::Start2);
  return table;
}

void Splash::start() {
  world().time().timeScale = 1;
  world().service<tween::Tweens>().setCapacity(1250, 50);
  invoke("Start2", 0.2f);
}

void Splash::Start2() {
  key::first.write(world().service<store::Store>(), 1);
  world().loadScene(1);
}

}  // namespace cf::game
