/*
 * Steps the engine by a constant 1/60 s; a frame that requests quit still gets its callback and
 * counts.
 */
#include "app/run_loop.h"

namespace cf::app {

int runHeadless(runtime::Engine& engine, int frames, const std::function<void()>& afterFrame) {
  constexpr float kFrame = 1.0f / 60.0f;
  int n = 0;
  while (n < frames && !engine.world().quitRequested()) {
    engine.frame(kFrame);
    if (afterFrame) afterFrame();
    ++n;
  }
  return n;
}

}  // namespace cf::app
