// Templates of the rewarded-offer buttons: free upgrade, golden trampoline,
// triple winnings. Each has a "Timer" image whose fill shows the time left.
#pragma once

#include "platform/core/scene.h"

namespace cf::scenes {

struct OfferButtons {
  Ref<GameObject> freeUpgrade, trampoline, triple;
};

OfferButtons buildOfferButtons(Scene& scene);

}  // namespace cf::scenes
