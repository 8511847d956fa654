#include "platform/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace cf::audio {
namespace {

constexpr int kRate = 48000;

// `seconds` of a stereo sine of `amplitude` at 440 Hz.
std::vector<float> sine(float amplitude, float seconds) {
  std::vector<float> out;
  const int frames = static_cast<int>(seconds * kRate);
  for (int f = 0; f < frames; ++f) {
    const float s = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * f / kRate);
    out.push_back(s);
    out.push_back(s * 0.5f);
  }
  return out;
}

float peak(const std::vector<float>& v) {
  float p = 0.0f;
  for (float s : v) p = std::max(p, std::abs(s));
  return p;
}

TEST(Limiter, QuietSoundPassesUntouched) {
  Limiter l(kRate);
  const auto in = sine(0.8f, 0.5f);
  auto out = in;
  l.process(out.data(), static_cast<int>(out.size() / 2), 2);
  EXPECT_EQ(out, in);
  EXPECT_EQ(l.gain(), 1.0f);
}

TEST(Limiter, OverlapsStayUnderTheCeilingWithTheirShapeAndBalance) {
  Limiter l(kRate);
  auto out = sine(3.0f, 0.5f);  // three loud voices on top of each other
  const auto in = out;
  l.process(out.data(), static_cast<int>(out.size() / 2), 2);
  EXPECT_LE(peak(out), l.ceiling());
  // Turned down, not flattened: the wave keeps its peaks rounded, and one gain for
  // both channels keeps the right at half the left.
  int atCeiling = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    if (std::abs(out[i]) >= l.ceiling() - 1e-6f) ++atCeiling;
    ASSERT_NEAR(out[i + 1], out[i] * 0.5f, 1e-6f);
    ASSERT_EQ(std::signbit(out[i]), std::signbit(in[i]));
  }
  EXPECT_LT(atCeiling, static_cast<int>(out.size() / 2) / 20) << "a clamp sits at the ceiling most of the time";
}

TEST(Limiter, GainComesBackAfterTheLoudPart) {
  Limiter l(kRate);
  auto loud = sine(2.0f, 0.2f);
  l.process(loud.data(), static_cast<int>(loud.size() / 2), 2);
  EXPECT_LT(l.gain(), 0.5f);
  auto quiet = sine(0.1f, 1.0f);
  l.process(quiet.data(), static_cast<int>(quiet.size() / 2), 2);
  EXPECT_GT(l.gain(), 0.99f);
}

TEST(Limiter, BrokenSamplesAreSilencedWithoutSpoilingTheGain) {
  Limiter l(kRate);
  std::vector<float> v = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.5f, -0.5f};
  l.process(v.data(), 2, 2);
  EXPECT_EQ(v[0], 0.0f);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_EQ(v[2], 0.5f);
  EXPECT_EQ(l.gain(), 1.0f);
}

}  // namespace
}  // namespace cf::audio
