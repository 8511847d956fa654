// A window test fixture: opens a real window (CTest runs these tests under
// Xvfb), loads the reference scene and runs frames the way the app does.
// Other modules' window tests (the UI canvas) include it, draw into the 2D
// layer through `overlay_`, and sample the pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/input/input.h"
#include "platform/render/lit_box_scene.h"
#include "platform/render/png_writer.h"
#include "platform/render/window.h"

namespace cf::render::testing {

struct Rgb {
  int r, g, b;
};

class WindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    WindowSettings settings;
    settings.vsync = false;
    window_ = Window::open(settings, error);
    if (!window_) {
      // CTest runs this under Xvfb and demands a display; run by hand, it may skip.
      if (std::getenv("CF_REQUIRE_DISPLAY")) FAIL() << error;
      GTEST_SKIP() << error;
    }
    input_ = &world_.emplaceService<input::Input>();
    system_ = &install(world_);
    world_.loadSceneNow([this](Scene& s) { buildLitBoxScene(s, look_); });
  }

  // Runs frames the way the app does, drawing each; leaves the last one in
  // the back buffer and returns its pixels.
  std::vector<uint8_t> renderFrames(int frames) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < frames; ++i) {
      window_->poll(*input_);
      world_.frame(1.0f / 60);
      if (overlay_) overlay_(system_->overlay());
      window_->draw(system_->frame(), system_->textures());
      if (i + 1 == frames) pixels = window_->readPixels();
      window_->present();
    }
    return pixels;
  }

  Rgb at(const std::vector<uint8_t>& pixels, Vec2 p) const {
    const glm::ivec2 size = window_->pixelSize();
    const int x = std::clamp(static_cast<int>(p.x), 0, size.x - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, size.y - 1);
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
    return {px[0], px[1], px[2]};
  }

  static void expectNear(Rgb got, const Color& want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << what;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << what;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << what;
  }

  Camera& camera() { return *Camera::main(world_.scene()); }

  LitBoxLook look_;
  World world_{7};
  input::Input* input_ = nullptr;
  RenderSystem* system_ = nullptr;
  std::unique_ptr<Window> window_;
  std::function<void(Layer2D&)> overlay_;  // the UI tests draw their canvas here
};

}  // namespace cf::render::testing
