// Scene data of the main canvas "CanvasMain": the HUD, the store layouts, the
// result panels, the settings panel, the tutorial hints and the launch area,
// laid out for a 1080 x 1920 portrait reference screen.
#pragma once

#include <vector>

#include "platform/core/scene.h"

namespace cf::scenes {

// What the game scene needs to hand on to the GameManager.
struct CanvasMain {
  Ref<GameObject> canvas;
  Ref<GameObject> moneyInd;                // "TotalMoney/Image/MoneyInd"
  Ref<GameObject> storePanel, storePanel2;  // the two store layouts
  Ref<GameObject> storeList2;              // child 0 of child 1 of "StorePanel2": its six items
  Ref<GameObject> tryAgain;                // "TryAgain1", the continue button
  // Hidden until the first attempt has ended: GameManager tutitems.
  std::vector<Ref<GameObject>> tutitems;
};

// Picture names of the nine worlds, as the world-progress card shows them.
std::vector<std::string> worldPictures();

// Builds the canvas with every object the game looks up by name and path.
// Adds the UIManager to `manager` (the "GameManager" object). Buttons, the
// store and the launch area are bound by method name to the GameManager on
// `manager`; without one (a canvas built on its own) the bindings are laid
// with an empty target and do nothing.
CanvasMain buildCanvasMain(Scene& scene, GameObject& manager);

}  // namespace cf::scenes
