// A peak limiter for the master bus: the sum of overlapping voices is turned down
// just enough to stay under the ceiling, then let back up slowly, instead of being
// clipped flat (which crackles). Sound that never nears the ceiling passes untouched.
//
// No look-ahead (nothing is delayed): the gain drops on the very frame that would
// pass the ceiling, holds for `holdSeconds` (longer than half a wave of the lowest
// sounds, so the next crest of the same loudness is not flattened) and recovers
// over `releaseSeconds`. One gain for all channels, so the stereo image does not wander.
#pragma once

namespace cf::audio {

struct LimiterSettings {
  float ceiling = 0.89f;         // highest output sample (−1 dB full scale), (0, 1)
  float holdSeconds = 0.02f;     // the gain stays down this long after a crest, >= 0
  float releaseSeconds = 0.12f;  // time constant of the gain's recovery, > 0
};

class Limiter {
 public:
  // `sampleRate` in frames per second (> 0).
  Limiter(int sampleRate, LimiterSettings settings = {});

  // Limits `frames` frames of `channels` interleaved samples in place.
  void process(float* samples, int frames, int channels);

  float gain() const { return gain_; }  // the gain applied to the last frame, (0, 1]
  float ceiling() const { return settings_.ceiling; }

 private:
  LimiterSettings settings_;
  float recover_;  // share of the way back to 1 the gain covers per frame
  int holdFrames_;
  int holdLeft_ = 0;
  float gain_ = 1.0f;
};

}  // namespace cf::audio
