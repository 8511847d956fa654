// The windowed frame loop: SDL window, real frame times, pause on focus loss,
// an optional screenshot of the last frame.
#pragma once

#include <functional>
#include <string>

#include "app/options.h"
#include "platform/render/window.h"
#include "platform/runtime/engine.h"

namespace cf::app {

struct WindowRun {
  int frames = -1;             // stop after this many frames; -1 runs until quit
  std::string screenshotPath;  // written after the last frame when set
  std::function<void()> afterFrame;  // after each frame is shown, when set
};

// Returns the process exit code.
int runWindow(runtime::Engine& engine, render::Window& window, const WindowRun& run);

}  // namespace cf::app
