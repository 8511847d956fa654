/*
 * Owns the engine and drives it once per frame with the clock's unscaled delta, ignoring the
 * scaled one passed in.
 */
#include "platform/audio/audio_service.h"

#include <cassert>
#include <utility>

namespace cf::audio {

AudioService::AudioService(const Time& time, std::unique_ptr<AudioEngine> engine)
    : time_(time), engine_(std::move(engine)) {
  assert(engine_ && "an audio service needs an engine");
}

void AudioService::update(float /*scaledDt*/) { engine_->update(time_.unscaledDeltaTime); }

}  // namespace cf::audio
