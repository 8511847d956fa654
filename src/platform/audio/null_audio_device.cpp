/*
 * Turns elapsed seconds into whole frames and pulls them from the attached renderer in chunks,
 * keeping the peak sample or only moving the voices on.
 */
#include "platform/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace cf::audio {
namespace {
constexpr int kChunkFrames = 512;  // what a sound card would ask for at a time
}

NullAudioDevice::NullAudioDevice(int sampleRate, int channels, Samples samples)
    : rate_(std::max(sampleRate, 1)), channels_(std::max(channels, 1)), samples_(samples),
      scratch_(samples == Samples::Mixed ? static_cast<std::size_t>(kChunkFrames) * channels_ : 0) {}

void NullAudioDevice::pump(float unscaledDt) {
  // Written as a negated test so that a NaN step is turned away along with zero and negative ones.
  if (!source_ || !(unscaledDt > 0.0f)) return;
  // At 44100 Hz a step of 0.0167 s owes 736.47 frames: 736 are pulled now, as 512 and 224, and
  // 0.47 waits.
  owed_ += static_cast<double>(unscaledDt) * rate_;
  auto due = static_cast<std::uint64_t>(owed_);
  owed_ -= static_cast<double>(due);
  while (due > 0) {
    const int n = static_cast<int>(std::min<std::uint64_t>(due, kChunkFrames));
    if (samples_ == Samples::Skipped) {
      source_->skip(n);
    } else {
      source_->render(scratch_.data(), n, channels_);
      for (int i = 0; i < n * channels_; ++i) peak_ = std::max(peak_, std::abs(scratch_[i]));
    }
    pulled_ += static_cast<std::uint64_t>(n);
    due -= static_cast<std::uint64_t>(n);
  }
}

float NullAudioDevice::takePeak() {
  const float p = peak_;
  peak_ = 0.0f;
  return p;
}

}  // namespace cf::audio
