#include "flow/splash.h"

#include "platform/core/world.h"
#include "platform/store/store.h"

namespace cf::game {

const MethodTable<Splash>& Splash::methods() {
  static const MethodTable<Splash> table = MethodTable<Splash>().add("Start2", &Splash::Start2);
  return table;
}

void Splash::start() {
  world().time().timeScale = 1;
  // TODO(tween): give the animation library room for 1250 animations and 50 sequences.
  invoke("Start2", 0.2f);
}

void Splash::Start2() {
  world().service<store::Store>().setInt("first", 1);
  world().loadScene(1);
}

}  // namespace cf::game
