// A sound held in memory: mono float samples in [-1, 1] at a sample rate.
#pragma once

#include <string>
#include <vector>

namespace cf::audio {

inline constexpr int kClipRate = 44100;  // samples per second of every synthesised clip

struct Clip {
  std::string name;
  int sampleRate = kClipRate;
  std::vector<float> samples;

  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace cf::audio
