/*
 * Generates sound sample by sample and shapes finished buffers. Noise, Phase and Filter carry
 * state from one sample to the next, so each independent signal needs its own instance, called in
 * sample order; the oscillators and envelopes depend only on their arguments. The level functions
 * measure a whole buffer before scaling it.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace cf::audio::synth {

int frames(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * kClipRate))); }

// A zero state would stay zero through every shift and xor, which is why the constructor replaces
// a zero seed.
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Phase::step(float hz) {
  phase_ += hz / kClipRate;
  // Floor wraps steps of any size and sign: 0.1 - 0.3 = -0.2 becomes 0.8.
  phase_ -= std::floor(phase_);
  return phase_;
}

float sine(float phase01) { return std::sin(kTwoPi * phase01); }

float softSquare(float phase01) {
  const float x = kTwoPi * phase01;
  // The three partials peak a twelfth of a cycle in, at 0.5 + 0.333 + 0.1 = 0.933, so the factor
  // brings the peak to 0.84.
  return (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5) * 0.9f;
}

float saw(float phase01, int harmonics) {
  const float x = kTwoPi * phase01;
  float sum = 0.0f;
  for (int n = 1; n <= harmonics; ++n) sum += std::sin(n * x) / n;
  // The endless series falls from pi/2 to -pi/2 over a cycle, so this factor scales it to 1 and
  // -1.
  return sum * (2.0f / kPi);
}

Filter::Out Filter::process(float x, float cutoffHz, float q) {
  // The tangent below grows without bound towards half the sample rate; this cap holds g to about
  // 6.3.
  const float fc = std::clamp(cutoffHz, 10.0f, 0.45f * kClipRate);
  const float g = std::tan(kPi * fc / kClipRate);
  const float k = 1.0f / std::max(q, 0.05f);
  const float a1 = 1.0f / (1.0f + g * (g + k));
  const float a2 = g * a1;
  const float a3 = g * a2;
  const float v3 = x - ic2_;
  const float v1 = a1 * ic1_ + a2 * v3;
  const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  // The high output is the remainder, so low + k * band + high always adds up to the input.
  return {v2, v1, x - k * v1 - v2};
}

float attackDecay(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  // With a zero attack this branch is never taken, so nothing divides by zero and the envelope
  // starts at 1.
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

float bell(float t, float length) {
  if (t <= 0.0f || t >= length) return 0.0f;
  const float s = std::sin(kPi * t / length);
  return s * s;
}

float glide(float t, float from, float to, float length) {
  const float u = std::clamp(t / length, 0.0f, 1.0f);
  // Equal times give equal ratios: from 400 to 100 the midpoint is 200, not 250. Both ends must be
  // non-zero and of the same sign.
  return from * std::pow(to / from, u);
}

void mixInto(Buffer& dst, const Buffer& src, float start, float gain) {
  const auto offset = static_cast<std::size_t>(std::max(0.0f, start) * kClipRate);
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void normalise(Buffer& b, float peak) {
  float top = 0.0f;
  for (float s : b) top = std::max(top, std::abs(s));
  if (top <= 0.0f) return;
  for (float& s : b) s *= peak / top;
}

float loudness(const Buffer& b) {
  const int window = frames(0.05f);
  const auto n = static_cast<int>(b.size());
  double best = 0.0;
  // Windows start a quarter window apart, so a burst split by one is caught more fully by another.
  // The sum is divided by the full window even for a shorter clip: 10 ms at a steady level of 1
  // measures about 0.45.
  for (int start = 0; start < std::max(n - window, 0) + 1; start += window / 4) {
    const int end = std::min(start + window, n);
    double sum = 0.0;
    for (int i = start; i < end; ++i) sum += static_cast<double>(b[i]) * b[i];
    best = std::max(best, sum / window);
  }
  return static_cast<float>(std::sqrt(best));
}

void normaliseLoudness(Buffer& b, float target, float maxPeak) {
  const float loud = loudness(b);
  float top = 0.0f;
  for (float s : b) top = std::max(top, std::abs(s));
  if (loud <= 0.0f || top <= 0.0f) return;
  // The smaller gain wins. With loudness 0.1 and peak 0.8, a target of 0.2 asks for 2, but a
  // maxPeak of 0.9 allows only 1.125.
  const float gain = std::min(target / loud, maxPeak / top);
  for (float& s : b) s *= gain;
}

void fadeEdges(Buffer& b, float fadeIn, float fadeOut) {
  const auto n = static_cast<int>(b.size());
  const int in = std::min(n, frames(fadeIn));
  const int out = std::min(n, frames(fadeOut));
  // The first and last samples become exactly 0. In a clip shorter than the two fades together
  // they overlap and multiply.
  for (int i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
  for (int i = 0; i < out; ++i) b[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace cf::audio::synth
