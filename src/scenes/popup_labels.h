// Templates of the rating pop-ups the hero puts on the main canvas: the launch
// ratings and the crash label. Each carries a PopUpLabel, so an instance grows,
// holds, fades and removes itself.
#pragma once

#include "platform/core/scene.h"

namespace cf::scenes {

struct PopUpLabels {
  Ref<GameObject> perfect, great, good, bad, ouch;  // ManSc PerfectText ... OuchText
  Ref<GameObject> flip;                              // GameManager FlipText: one text the flight rewrites
};

PopUpLabels buildPopUpLabels(Scene& scene);

}  // namespace cf::scenes
