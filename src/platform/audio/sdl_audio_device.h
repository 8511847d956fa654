// The sound card through SDL2 audio (44.1 kHz stereo float requested; SDL may
// give another rate or channel count, which the mixer follows).
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace cf::audio {

// Null and a reason in `error` when there is no usable device (no sound server,
// SDL_AUDIODRIVER set to something absent...).
std::unique_ptr<AudioDevice> openSdlAudioDevice(std::string* error);

// The SDL device, or a NullAudioDevice with one line on stderr saying why.
std::unique_ptr<AudioDevice> openSdlAudioDeviceOrSilence();

}  // namespace cf::audio
