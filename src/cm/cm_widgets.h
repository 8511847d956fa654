// The widgets of the CM panel, found once by their paths under "CMCanvas".
#pragma once

#include <array>

#include "cm/cm_rules.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"

namespace cf::game::cm {

struct PanelWidgets {
  Ref<GameObject> page1, page2;  // "CMPanel", "CMPanel2"
  // Camera placements 1 to 3: x, y, z, a, b, g ("Camera", "Camera2", "Camera3").
  std::array<std::array<Ref<ui::Slider>, 6>, 3> placements;
  Ref<ui::Slider> reticleScale;  // "Cam1d"
  Ref<ui::Slider> sideDistance;  // "Cam1d2"
  Ref<ui::Scrollbar> side;       // "lock"
  Ref<ui::Slider> fov;           // "CamFOV"
  Ref<ui::Scrollbar> showHero, showMinions;
  std::array<Ref<ui::Scrollbar>, kHideSwitches> hide;
  // Slots 1 to 5: the three "UI" fields, then the hero's and the minions'.
  std::array<Ref<ui::InputField>, kColorSlots> colors;
  Ref<ui::Scrollbar> tracking, arm, trails;
  Ref<ui::InputField> level, world;

  // Finds every widget under `panel` (the "CMCanvas" object). False, with
  // nothing found, when the panel has no pages: a scene that only carries the
  // opener. A page without one of its widgets is a broken scene contract.
  bool find(GameObject& panel);
};

// The image that shows a colour field's colour: the one on the field's object.
ui::Image* fieldImage(ui::InputField& field);

}  // namespace cf::game::cm
