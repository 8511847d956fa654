/*
 * Checks the synthesised game sounds by measuring them, so that a change to the synthesis shows up
 * without anyone listening. The suite makes the clips once and shares them by name; pitchOf and
 * rms then measure short windows, given in seconds, of a clip's samples. Most limits compare two
 * windows or two clips with each other, which leaves room for retuning. The last tests check that
 * ClipLibrary hands out the same samples, made once.
 */
#include "platform/audio/game_sounds.h"
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"

namespace cf::audio {
namespace {

class GameSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The map copies the name for its key before it moves the clip. If a name came twice the
    // second clip would be dropped, and the size check in the first test would fail.
    for (Clip& c : synthesiseGameSounds()) clips_->emplace(c.name, std::move(c));
  }
  // at() throws for an unknown name, where operator[] would quietly add an empty clip.
  static const Clip& clip(const std::string& name) { return clips_->at(name); }
  static inline std::map<std::string, Clip>* clips_ = new std::map<std::string, Clip>;
};

struct Pitch {
  float hz;       // the strongest period found, as a frequency
  float clarity;  // normalised autocorrelation at that period: near 1 for a tone, low for noise
};

// Autocorrelation pitch over [from, to) seconds, searching 80 Hz to 2 kHz. The
// shortest period that correlates nearly as well as the best is taken, so whole
// multiples of the period (an octave down) do not win.
Pitch pitchOf(const Clip& c, float from, float to) {
  const auto a = static_cast<std::size_t>(from * c.sampleRate), b = static_cast<std::size_t>(to * c.sampleRate);
  // At 44100 Hz the lags run from 22 to 551 samples.
  const int minLag = c.sampleRate / 2000, maxLag = c.sampleRate / 80;
  // One lag past maxLag is worked out as well, because the peak search compares each lag with its
  // right neighbour.
  std::vector<float> r(static_cast<std::size_t>(maxLag + 2), 0.0f);
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = a; i + lag < b; ++i) {
      const double x = c.samples[i], y = c.samples[i + lag];
      xy += x * y;
      xx += x * x;
      yy += y * y;
    }
    // Dividing by the energy of both stretches keeps a tone that fades or swells near 1. Silence
    // gives 0 instead of a division by zero.
    r[lag] = xx > 0 && yy > 0 ? static_cast<float>(xy / std::sqrt(xx * yy)) : 0.0f;
  }
  const float top = *std::max_element(r.begin() + minLag, r.end());
  // Starts one lag in so that r[lag - 1] has been worked out. A tone with a period of 100 samples
  // correlates at 100, 200 and 300 alike; the first peak within 90% of the best is 100, which
  // gives 441 Hz.
  for (int lag = minLag + 1; lag <= maxLag; ++lag)
    if (r[lag] >= 0.9f * top && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
      return {static_cast<float>(c.sampleRate) / lag, r[lag]};
  // No lag was a peak close enough to the best, so there is no frequency to report.
  return {0.0f, top};
}

float rms(const Clip& c, float from, float to) {
  const auto a = static_cast<std::size_t>(from * c.sampleRate), b = static_cast<std::size_t>(to * c.sampleRate);
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += c.samples[i] * c.samples[i];
  // The window must hold at least one sample, or this divides zero by zero.
  return static_cast<float>(std::sqrt(sum / static_cast<double>(b - a)));
}

TEST_F(GameSounds, EveryClipIsThereAndWellFormed) {
  ASSERT_EQ(clips_->size(), kGameSoundNames.size());
  for (std::string_view name : kGameSoundNames) {
    SCOPED_TRACE(std::string(name));
    const Clip& c = clip(std::string(name));
    EXPECT_EQ(c.sampleRate, 44100);
    EXPECT_GE(c.seconds(), 0.2f);
    EXPECT_LE(c.seconds(), 2.0f);
    float peak = 0.0f;
    for (float s : c.samples) {
      // std::max(peak, NaN) returns peak, so a NaN would slip through the peak checks below.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
    }
    EXPECT_LE(peak, kGameSoundPeak + 1e-4f);
    EXPECT_GT(peak, 0.2f);
    EXPECT_EQ(c.samples.front(), 0.0f) << "starts without a click";
    EXPECT_EQ(c.samples.back(), 0.0f) << "ends without a click";
    EXPECT_GT(rms(c, 0.0f, c.seconds()), 0.02f) << "not nearly silent";
  }
}

TEST_F(GameSounds, LoudnessIsBalancedWithTheLandingOnTop) {
  float quietest = 1.0f, loudest = 0.0f;
  for (std::string_view name : kGameSoundNames) {
    const float l = synth::loudness(clip(std::string(name)).samples);
    quietest = std::min(quietest, l);
    loudest = std::max(loudest, l);
  }
  // 7 dB is a ratio of about 2.24 between the loudest and the quietest clip.
  EXPECT_LT(20.0f * std::log10(loudest / quietest), 7.0f) << "peak-normalised clips spread over 17 dB";
  EXPECT_GT(synth::loudness(clip("splash").samples), 1.3f * synth::loudness(clip("coin").samples));
}

TEST_F(GameSounds, TonesMoveTheWayTheyShould) {
  // jump rises, ouch falls, the coin's second note is a fourth above its first.
  EXPECT_GT(pitchOf(clip("jump"), 0.14f, 0.2f).hz, 1.8f * pitchOf(clip("jump"), 0.0f, 0.04f).hz);
  EXPECT_LT(pitchOf(clip("ouch"), 0.24f, 0.32f).hz, 0.7f * pitchOf(clip("ouch"), 0.02f, 0.08f).hz);
  // Lags are whole samples, so the pitch comes in steps: 987.8 Hz has a period of 44.6 samples and
  // is read as 1002 Hz (lag 44) or 980 Hz (lag 45). The tolerance has to cover both.
  EXPECT_NEAR(pitchOf(clip("coin"), 0.005f, 0.07f).hz, 987.8f, 25.0f);
  EXPECT_NEAR(pitchOf(clip("coin"), 0.1f, 0.2f).hz, 1318.5f, 35.0f);
}

TEST_F(GameSounds, NoisesAreNoisyAndTonesAreNot) {
  // Jump and ouch glide, so the window is just 25 ms: over a longer one the changing period would
  // lower the clarity. It still holds 1102 samples, twice the longest lag.
  for (const char* tone : {"coin", "jump", "ouch"}) EXPECT_GT(pitchOf(clip(tone), 0.02f, 0.045f).clarity, 0.8f) << tone;
  EXPECT_LT(pitchOf(clip("whoosh"), 0.15f, 0.35f).clarity, 0.6f);
  EXPECT_LT(pitchOf(clip("flame"), 0.2f, 0.6f).clarity, 0.6f);
  // The splash dies away; the chime rings on.
  EXPECT_LT(rms(clip("splash"), 0.6f, 0.8f), 0.25f * rms(clip("splash"), 0.0f, 0.2f));
  EXPECT_GT(rms(clip("goal_chime"), 0.8f, 1.0f), 0.1f * rms(clip("goal_chime"), 0.0f, 0.2f));
}

TEST_F(GameSounds, SynthesisIsRepeatable) {
  // A second run in the same process, so random state carried over from the first would show as
  // different samples.
  const auto again = synthesiseGameSounds();
  for (const Clip& c : again) EXPECT_TRUE(c.samples == clip(c.name).samples) << c.name;
}

TEST(ClipLibrary, FindsTheGameSoundsByName) {
  const ClipLibrary lib = ClipLibrary::gameSounds();
  EXPECT_EQ(lib.size(), kGameSoundNames.size());
  ASSERT_NE(lib.find("cash_register"), nullptr);
  EXPECT_EQ(lib.find("cash_register")->samples, synthesiseGameSound("cash_register").samples);
  EXPECT_EQ(lib.find("cash_register"), lib.find("cash_register")) << "made once";
  EXPECT_EQ(lib.find("Cash_Register"), nullptr);
  EXPECT_EQ(lib.find(""), nullptr);
}

TEST(ClipLibrary, AClipPreparedOnAWorkerIsTheSameClip) {
  const ClipLibrary lib = ClipLibrary::gameSounds();
  lib.prepare("whoosh");
  lib.prepare("whoosh");
  lib.prepare("no such clip");
  // Nothing waits for the worker here: find has to return the finished clip however far the
  // preparation has come.
  const auto whoosh = lib.find("whoosh");
  ASSERT_NE(whoosh, nullptr);
  EXPECT_EQ(whoosh->samples, synthesiseGameSound("whoosh").samples);
  EXPECT_EQ(whoosh, lib.find("whoosh")) << "made once";
  lib.prepare("whoosh");  // already made: nothing to do
  EXPECT_EQ(whoosh, lib.find("whoosh"));
}

}  // namespace
}  // namespace cf::audio
