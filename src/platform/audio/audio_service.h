// The audio engine as a world service: AudioSource components find it with
// world().tryService<AudioService>(). Its frame hook drives a headless device on
// real time, so sounds keep their length while the game is paused (time scale 0).
#pragma once

#include <memory>

#include "platform/audio/audio_engine.h"
#include "platform/core/system.h"
#include "platform/core/time.h"

namespace cf::audio {

class AudioService final : public System {
 public:
  // `time` is the world's clock (read for its unscaled frame time); it must
  // outlive the service, as it does when the world owns the service.
  AudioService(const Time& time, std::unique_ptr<AudioEngine> engine);

  AudioEngine& engine() { return *engine_; }
  const AudioEngine& engine() const { return *engine_; }

  void update(float scaledDt) override;

 private:
  const Time& time_;
  std::unique_ptr<AudioEngine> engine_;
};

}  // namespace cf::audio
