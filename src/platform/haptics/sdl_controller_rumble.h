// Rumble on the game controllers the input layer has opened (SDL). Requires SDL's
// game-controller subsystem to be initialised by the app; with no controller open
// it does nothing.
#pragma once

#include "platform/haptics/haptics.h"

namespace cf::haptics {

class SdlControllerRumble final : public RumbleDevice {
 public:
  // Rumbles every open game controller that supports it.
  void rumble(const Rumble& r) override;
};

}  // namespace cf::haptics
