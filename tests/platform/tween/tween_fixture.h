// A headless world with the tween service, stepped at 60 frames per second.
#pragma once

#include "platform/tween/tweens.h"
#include "support/test_world.h"

namespace cf::tween::test {

struct TweenWorld {
  cf::test::TestWorld tw;
  Tweens& tweens = tw.world.emplaceService<Tweens>(tw.world.time());

  Scene& scene() { return tw.scene(); }
  void frames(int n) { tw.frames(n); }
  // A plain float owned by the test, animated with no target.
  Tween floatTo(float& value, float end, float seconds) {
    return tweens.to<float>(
        nullptr, [&value] { return value; }, [&value](const float& v) { value = v; }, end, seconds);
  }
};

}  // namespace cf::tween::test
