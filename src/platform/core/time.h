// Clocks of one world. Game time is scaled by timeScale; real time is not.
#pragma once

namespace cf {

struct Time {
  float time = 0;              // game seconds since start-up (fixed time inside fixed steps)
  float deltaTime = 0;         // game seconds of this frame (the fixed step inside fixed steps)
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0;         // game seconds at the last fixed step
  float timeScale = 1;         // 0 pauses game time, fixed steps, timers, routines and tweens
  float maximumDeltaTime = 0.3333333f;  // a long frame is cut to this before scaling
  float unscaledTime = 0;      // real seconds since start-up
  float unscaledDeltaTime = 0;
  float timeSinceLevelLoad = 0;
  int frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

}  // namespace cf
