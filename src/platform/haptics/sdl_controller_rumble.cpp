#include "platform/haptics/sdl_controller_rumble.h"

#include <SDL.h>

#include <algorithm>

namespace cf::haptics {
namespace {

Uint16 motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF); }

}  // namespace

void SdlControllerRumble::rumble(const Rumble& r) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  const Uint32 ms = static_cast<Uint32>(std::max(r.milliseconds, 0));
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // Only controllers someone opened are found; this never opens one itself.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad) SDL_GameControllerRumble(pad, motor(r.low), motor(r.high), ms);
  }
}

}  // namespace cf::haptics
