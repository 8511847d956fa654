/*
 * Runs the game in a window: each pass polls events, passes typing to the UI, steps the engine by
 * the measured time, then draws and presents. While the window is suspended the loop only polls
 * and sleeps. Screenshot runs use the same path but ignore suspension, step by a fixed time and
 * skip the frame cap.
 */
#include "app/window_loop.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace cf::app {

namespace {

using Clock = std::chrono::steady_clock;

// Typing for the input fields (the CM panel).
void forwardKeys(ui::UiSystem& ui, const render::WindowEvents& ev) {
  if (!ev.text.empty()) ui.pushText(ev.text);
  for (const render::KeyEvent& k : ev.keys) {
    // Releases are dropped, or one keystroke would edit twice.
    if (!k.down) continue;
    switch (k.key) {
      case render::Key::Backspace: ui.pushKey(ui::EditKey::Backspace); break;
      case render::Key::Delete: ui.pushKey(ui::EditKey::Delete); break;
      case render::Key::Left: ui.pushKey(ui::EditKey::Left); break;
      case render::Key::Right: ui.pushKey(ui::EditKey::Right); break;
      case render::Key::Home: ui.pushKey(ui::EditKey::Home); break;
      case render::Key::End: ui.pushKey(ui::EditKey::End); break;
      case render::Key::Enter: ui.pushKey(ui::EditKey::Enter); break;
      case render::Key::Escape: ui.pushKey(ui::EditKey::Escape); break;
      default: break;
    }
  }
}

// Waits out the rest of a 60 fps frame when vsync does not.
void capFrameRate(Clock::time_point frameStart) {
  constexpr auto kFrame = std::chrono::microseconds(16667);
  const auto spent = Clock::now() - frameStart;
  // A frame that took 10 ms sleeps about 6.7 ms; one already held back by vsync for the full time
  // does not sleep.
  if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
}

}  // namespace

int runWindow(runtime::Engine& engine, render::Window& window, const WindowRun& run) {
  render::RenderSystem& renderer = engine.world().service<render::RenderSystem>();
  ui::UiSystem& ui = engine.world().service<ui::UiSystem>();
  // Adverts are real overlays in a window.
  ui.attachSdk(engine.sdk());
  const bool screenshot = !run.screenshotPath.empty();
  int frames = 0;
  bool paused = false;
  auto last = Clock::now();
  while (run.frames < 0 || frames < run.frames) {
    const auto frameStart = Clock::now();
    const render::WindowEvents ev = window.poll(engine.input());
    if (ev.quitRequested || engine.world().quitRequested()) break;
    forwardKeys(ui, ev);
    if (ev.suspendChanged) {
      // A screenshot run keeps going without focus, so it still reaches its last frame.
      paused = !ev.active && !screenshot;
      // Nothing may be lost while the player is away.
      if (paused) engine.suspend();
    }
    if (paused) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // Restarting the clock keeps the time away out of the first step after resuming. Paused
      // passes do not count towards `run.frames`.
      last = Clock::now();
      continue;
    }
    // Screenshots step in fixed frames so that they show the same moment every run.
    const auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (screenshot) dt = 1.0f / 60.0f;
    // Caps the step after a stall: a 2 s hitch advances the game by 0.25 s.
    engine.frame(std::clamp(dt, 0.0f, 0.25f));
    window.draw(renderer.frame(), renderer.textures());
    ++frames;
    // `frames` already includes the frame just drawn, so with a limit of 120 this matches on the
    // 120th, before it is presented.
    if (screenshot && run.frames >= 0 && frames == run.frames) {
      std::string error;
      if (!window.saveScreenshot(run.screenshotPath, error)) {
        std::fprintf(stderr, "chainfling: --screenshot: %s\n", error.c_str());
        return 1;
      }
    }
    window.present();
    if (run.afterFrame) run.afterFrame();
    if (!screenshot) capFrameRate(frameStart);
  }
  ui.detachSdk();
  // Reached on quit as well as at the frame limit, so both endings suspend the engine as a pause
  // does.
  engine.suspend();
  return 0;
}

}  // namespace cf::app
