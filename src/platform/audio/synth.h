// Building blocks for synthesising sounds: noise, oscillators, filters and
// envelopes. Everything runs at kClipRate and is deterministic (seeded noise),
// so a clip comes out the same on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/clip.h"

namespace cf::audio::synth {

using Buffer = std::vector<float>;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

// Samples in `seconds` (at least 1).
int frames(float seconds);
// Seconds at sample `i`.
inline float at(int i) { return static_cast<float>(i) / kClipRate; }

// White noise in [-1, 1] from a small xorshift generator.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float next();
  // Uniform in [lo, hi).
  float uniform(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

 private:
  std::uint32_t state_;
};

// A phase accumulator, so the pitch can change every sample without clicks.
class Phase {
 public:
  // Advances by `hz` for one sample and returns the phase in [0, 1).
  float step(float hz);
  float value() const { return phase_; }

 private:
  float phase_ = 0.0f;
};

float sine(float phase01);
// A square softened to its first three odd harmonics: bright but not buzzy.
float softSquare(float phase01);
// A band-limited sawtooth of `harmonics` partials (1/n amplitudes).
float saw(float phase01, int harmonics);

// Zavalishin's state-variable filter: stable for any cutoff, so cutoffs can sweep.
class Filter {
 public:
  struct Out {
    float low, band, high;
  };
  // `cutoffHz` is clamped below Nyquist; `q` > 0 (0.707 is flat).
  Out process(float x, float cutoffHz, float q);

 private:
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Attack-decay envelope: linear rise over `attack` s, then exponential fall with
// time constant `decay` s.
float attackDecay(float t, float attack, float decay);
// 0 → 1 → 0 over `length` s as a raised sine; 0 outside.
float bell(float t, float length);
// Exponential glide from `from` to `to` over `length` s (holds `to` afterwards).
float glide(float t, float from, float to, float length);

// Adds `src` × `gain` into `dst` starting at second `start` (grows `dst` as needed).
void mixInto(Buffer& dst, const Buffer& src, float start, float gain = 1.0f);
// Scales to the given peak (does nothing to silence).
void normalise(Buffer& b, float peak);
// How loud a clip sounds: the highest RMS over 50 ms windows (0 for silence).
float loudness(const Buffer& b);
// Scales to the given loudness, but never above `maxPeak` (does nothing to silence).
void normaliseLoudness(Buffer& b, float target, float maxPeak);
// Short linear fades at both ends, so a clip never starts or stops with a click.
void fadeEdges(Buffer& b, float fadeIn, float fadeOut);

}  // namespace cf::audio::synth
