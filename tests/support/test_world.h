// Headless test context: a world with a fixed seed and an empty scene, stepped
// at 60 frames per second.
#pragma once

#include "platform/core/world.h"

namespace cf::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct TestWorld {
  World world{42};

  explicit TestWorld(const SceneBuilder& build = [](Scene&) {}) { world.loadSceneNow(build); }
  Scene& scene() { return world.scene(); }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.frame(dt);
  }
  // Runs frames until `seconds` of real time have passed.
  void seconds(float s, float dt = kFrame) { frames(static_cast<int>(s / dt + 0.5f), dt); }
};

}  // namespace cf::test
