// The frame loops: headless (fixed 1/60 s frames, as fast as possible) and windowed.
#pragma once

#include <functional>

#include "app/options.h"
#include "platform/runtime/engine.h"

namespace cf::app {

// Runs frames until `frames` have run or the game quits, calling `afterFrame`
// (when set) after each. Returns the frames run.
int runHeadless(runtime::Engine& engine, int frames, const std::function<void()>& afterFrame = {});

}  // namespace cf::app
