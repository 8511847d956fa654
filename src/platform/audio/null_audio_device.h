// A silent device for headless runs. It pulls from the renderer as time passes
// (in pump()), so voices advance and end in real time exactly as they would with
// a sound card. With Samples::Mixed the output is made and can be inspected by
// tests; with Samples::Skipped (what the engine uses when no one listens) the
// voices only move on, which costs next to nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_device.h"

namespace cf::audio {

class NullAudioDevice final : public AudioDevice {
 public:
  enum class Samples { Mixed, Skipped };
  explicit NullAudioDevice(int sampleRate = 44100, int channels = 2, Samples samples = Samples::Mixed);
  explicit NullAudioDevice(Samples samples) : NullAudioDevice(44100, 2, samples) {}

  int sampleRate() const override { return rate_; }
  int channels() const override { return channels_; }
  const char* name() const override { return "silent"; }
  void start(AudioRenderer& source) override { source_ = &source; }
  void stop() override { source_ = nullptr; }
  // Pulls the frames that `unscaledDt` seconds of playback hold.
  void pump(float unscaledDt) override;

  std::uint64_t framesPulled() const { return pulled_; }
  // The largest absolute sample pulled since the last call (then reset).
  float takePeak();

 private:
  int rate_;
  int channels_;
  Samples samples_;
  AudioRenderer* source_ = nullptr;
  double owed_ = 0.0;  // fractional frames carried to the next pump
  std::uint64_t pulled_ = 0;
  float peak_ = 0.0f;
  std::vector<float> scratch_;
};

}  // namespace cf::audio
