/*
 * Applies one running gain to all channels, frame by frame. Gain, hold counter and settings
 * persist between calls, so a sound split over several buffers is limited as if it were one.
 */
#include "platform/audio/limiter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace cf::audio {

Limiter::Limiter(int sampleRate, LimiterSettings settings) : settings_(settings) {
  assert(sampleRate > 0 && settings.ceiling > 0.0f && settings.ceiling < 1.0f && settings.releaseSeconds > 0.0f);
  const float rate = static_cast<float>(std::max(sampleRate, 1));
  // Exponential recovery: 0.12 s at 44100 frames per second gives 1 - exp(-1/5292), about 0.00019
  // of the remaining distance per frame.
  recover_ = 1.0f - std::exp(-1.0f / (std::max(settings.releaseSeconds, 1e-4f) * rate));
  holdFrames_ = static_cast<int>(std::max(settings.holdSeconds, 0.0f) * rate);
}

void Limiter::process(float* samples, int frames, int channels) {
  const float ceiling = settings_.ceiling;
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<long>(f) * channels;
    float peak = 0.0f;
    for (int c = 0; c < channels; ++c) {
      // A NaN from a broken voice must not poison the gain for good.
      if (!std::isfinite(frame[c])) frame[c] = 0.0f;
      peak = std::max(peak, std::abs(frame[c]));
    }
    if (holdLeft_ > 0) --holdLeft_;
    else gain_ += (1.0f - gain_) * recover_;
    if (peak * gain_ > ceiling) {
      // With a ceiling of 0.89, a peak of 1.78 sets the gain to 0.5, landing exactly on the
      // ceiling.
      gain_ = ceiling / peak;
      holdLeft_ = holdFrames_;
    }
    for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain_, -ceiling, ceiling);
  }
}

}  // namespace cf::audio
