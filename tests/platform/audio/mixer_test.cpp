/*
 * Tests the mixer by its output samples, with clips whose values make the result easy to predict.
 * A constant clip shows the level a voice is mixed at, and a ramp shows which position in the clip
 * is being read. Voices are started with volume, pitch and loop settings, and time passes only
 * when mix or skip is called, so each test decides exactly at which frame something happens. The
 * ids that play returns are used to check when voices end, fade, are replaced or give up their
 * slots.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace cf::audio {
namespace {

std::shared_ptr<const Clip> constant(float value, int length, int rate = 44100) {
  return std::make_shared<const Clip>(Clip{"dc", rate, std::vector<float>(static_cast<std::size_t>(length), value)});
}

constexpr float kRampStep = 0.001f;  // sample i holds i * kRampStep

std::shared_ptr<const Clip> ramp(int length, int rate = 44100) {
  Clip c{"ramp", rate, {}};
  for (int i = 0; i < length; ++i) c.samples.push_back(static_cast<float>(i) * kRampStep);
  return std::make_shared<const Clip>(std::move(c));
}

std::vector<float> mixFrames(Mixer& m, int frames, int channels = 1) {
  std::vector<float> out(static_cast<std::size_t>(frames) * channels, 99.0f);  // mix must overwrite
  m.mix(out.data(), frames, channels);
  return out;
}

TEST(Mixer, TwoSourcesSumAtTheirVolumes) {
  Mixer m(44100);
  m.play(constant(0.5f, 1000), {0.6f, 1.0f, false});
  m.play(constant(0.25f, 1000), {0.2f, 1.0f, false});
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    // 0.30 + 0.05 = 0.35 in each channel: a voice is not split between left and right.
    for (float s : mixFrames(m, 64, channels)) EXPECT_FLOAT_EQ(s, 0.5f * 0.6f + 0.25f * 0.2f);
  }
}

TEST(Mixer, PitchResamplesTheClip) {
  struct Case {
    float pitch;
    int clipRate;
    int outputRate;
    // pitch x clipRate / outputRate; the last case gives 1.5 x 44100 / 48000 = 1.378.
    float step;  // clip samples per output frame
  };
  const Case cases[] = {
      {1.0f, 44100, 44100, 1.0f}, {2.0f, 44100, 44100, 2.0f}, {0.5f, 44100, 44100, 0.5f},
      {1.0f, 22050, 44100, 0.5f},  // a clip at half the device rate
      {1.5f, 44100, 48000, 1.5f * 44100.0f / 48000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    Mixer m(c.outputRate);
    m.play(ramp(1000, c.clipRate), {1.0f, c.pitch, false});
    // The fastest case reads up to sample 398 of 1000, so no clip ends inside the window.
    const auto out = mixFrames(m, 200);
    // At a step of 0.5, frame 1 lies between two samples and must give 0.0005. Taking the nearest
    // sample would be off by 0.0005, fifty times the tolerance.
    for (int f = 0; f < 200; ++f) ASSERT_NEAR(out[f], f * c.step * kRampStep, 1e-5f) << "frame " << f;
  }
}

TEST(Mixer, OneShotEndsAndLoopWraps) {
  Mixer m(44100);
  const VoiceId once = m.play(ramp(10), {1.0f, 1.0f, false});
  const VoiceId looped = m.play(constant(0.1f, 10), {1.0f, 1.0f, true});
  // 25 frames take the loop over its end twice, at frames 10 and 20, while the one-shot's last
  // sample is at frame 9.
  const auto out = mixFrames(m, 25);
  EXPECT_NEAR(out[9], 9 * kRampStep + 0.1f, 1e-6f);
  for (int f = 10; f < 25; ++f) EXPECT_FLOAT_EQ(out[f], 0.1f) << "only the loop is left at frame " << f;
  EXPECT_FALSE(m.isPlaying(once));
  EXPECT_TRUE(m.isPlaying(looped));
}

TEST(Mixer, StopIsImmediateForTheCallerButFadesWithoutAClick) {
  Mixer m(44100);
  const VoiceId v = m.play(constant(0.5f, 44100), {1.0f, 1.0f, false});
  mixFrames(m, 16);
  m.stop(v);
  EXPECT_FALSE(m.isPlaying(v));
  const auto out = mixFrames(m, 512);
  // The fade in frames. The check at fade + 1 below must stay inside the 512 frames mixed, so
  // kStopFade has to be under about 11.5 ms.
  const int fade = static_cast<int>(Mixer::kStopFade * 44100);
  float last = 0.5f;
  for (int f = 0; f < 512; ++f) {
    // An even fade from 0.5 to 0 takes steps of 0.5 / fade; stopping dead would be one step of
    // 0.5.
    EXPECT_LE(std::abs(out[f] - last), 0.5f / fade + 1e-6f) << "a jump at frame " << f;
    last = out[f];
  }
  EXPECT_EQ(out[fade + 1], 0.0f);
  EXPECT_EQ(m.playingCount(), 0);
}

TEST(Mixer, VolumeChangeRampsAcrossTheNextBuffer) {
  Mixer m(44100);
  const VoiceId v = m.play(constant(1.0f, 44100), {1.0f, 1.0f, false});
  m.setVolume(v, 0.0f);
  // The ramp is as long as the buffer, here 100 frames, and reaches the new volume on its last
  // frame.
  const auto out = mixFrames(m, 100);
  for (int f = 1; f < 100; ++f) EXPECT_LT(out[f], out[f - 1]);
  EXPECT_NEAR(out[99], 0.0f, 1e-6f);
  EXPECT_TRUE(m.isPlaying(v)) << "volume 0 is not stopped";
  for (float s : mixFrames(m, 10)) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, StaleIdsTouchNothing) {
  Mixer m(44100);
  const VoiceId old = m.play(constant(0.5f, 4), {});
  mixFrames(m, 8);  // ends; its slot is free again
  const VoiceId fresh = m.play(constant(0.5f, 1000), {0.5f, 1.0f, false});
  // The slot is the same, so the index alone cannot tell the two ids apart.
  EXPECT_EQ(old.index, fresh.index);
  m.setVolume(old, 1.0f);
  m.stop(old);
  EXPECT_FALSE(m.isPlaying(old));
  EXPECT_TRUE(m.isPlaying(fresh));
  // 0.5 x 0.5. Had the old id's volume of 1 got through, a ramp over a single frame would already
  // be at its end and give 0.5.
  EXPECT_FLOAT_EQ(mixFrames(m, 1)[0], 0.25f);
  EXPECT_FALSE(m.isPlaying(VoiceId{}));
}

TEST(Mixer, FullMixerReplacesTheOneShotNearestItsEnd) {
  Mixer m(44100);
  std::vector<VoiceId> ids;
  // Nothing has been mixed yet, so the time left to each voice is its whole length, 10 samples
  // more for each one.
  for (int i = 0; i < Mixer::kMaxVoices; ++i) ids.push_back(m.play(constant(0.0f, 1000 + i * 10), {}));
  const VoiceId loop = m.play(constant(0.0f, 10), {1.0f, 1.0f, true});  // replaces ids[0], the shortest
  EXPECT_TRUE(m.isPlaying(loop));
  EXPECT_FALSE(m.isPlaying(ids[0]));
  EXPECT_TRUE(m.isPlaying(ids[1]));
  EXPECT_EQ(m.playingCount(), Mixer::kMaxVoices);
}

TEST(Mixer, LoudSumIsLimitedUnderFullScaleAndScaledByTheMasterVolume) {
  Mixer loud(44100);
  for (int i = 0; i < 4; ++i) loud.play(constant(0.5f, 1000), {});
  for (float s : mixFrames(loud, 500)) ASSERT_FLOAT_EQ(s, loud.limiter().ceiling());
  Mixer quiet(44100);
  for (int i = 0; i < 4; ++i) quiet.play(constant(0.5f, 1000), {});
  quiet.setMasterVolume(0.2f);
  // 4 x 0.5 x 0.2 = 0.4. The master volume comes before the limiter: the other way round, the sum
  // of 2.0 would first be cut to the ceiling and end at 0.2 or less.
  EXPECT_FLOAT_EQ(mixFrames(quiet, 1)[0], 0.4f);
}

TEST(Mixer, BadSettingsAreCleanedUp) {
  Mixer m(44100);
  EXPECT_FALSE(m.play(nullptr, {}));
  EXPECT_FALSE(m.play(constant(0.5f, 0), {}));
  // This voice shares the sum checked below, so its NaN volume has to become 0 and not reach the
  // output.
  m.play(constant(0.5f, 1000), {std::nanf(""), std::nanf(""), false});
  m.play(ramp(1000), {2.0f, -3.0f, false});  // volume clamps to 1, pitch to the minimum
  // Frame 0 of a ramp is 0 at any pitch or volume; frame 1 is the first that shows them.
  const auto out = mixFrames(m, 2);
  EXPECT_NEAR(out[1], Mixer::kMinPitch * kRampStep, 1e-7f);
}

TEST(Mixer, SkipEndsTheSameVoicesAtTheSameFrameAsMix) {
  // One-shots at odd pitches, a loop stopped later, a voice stopped at once
  // (both fade out): after every chunk the skipped mixer agrees with the mixing one.
  Mixer mixed(44100), skipped(44100);
  std::vector<VoiceId> a, b;
  auto playBoth = [&](std::shared_ptr<const Clip> clip, VoiceSettings s) {
    a.push_back(mixed.play(clip, s));
    b.push_back(skipped.play(clip, s));
  };
  // Ends near frame 2309 (3001 / 1.3), and the next voice near 2189, as its half-rate clip moves
  // 0.355 samples a frame.
  playBoth(constant(0.5f, 3001), {0.8f, 1.3f, false});
  playBoth(ramp(777, 22050), {0.5f, 0.71f, false});
  playBoth(constant(0.25f, 500), {1.0f, 1.0f, true});
  playBoth(constant(0.25f, 4000), {1.0f, 2.9f, false});
  mixed.stop(a[3]);
  skipped.stop(b[3]);
  std::vector<float> out(512);
  for (int chunk = 0; chunk < 40; ++chunk) {
    SCOPED_TRACE(chunk);
    if (chunk == 5) {
      mixed.stop(a[2]);
      skipped.stop(b[2]);
      mixed.setVolume(a[1], 0.1f);
      skipped.setVolume(b[1], 0.1f);
    }
    // Lengths cycle from 100 to 248 frames, so voices end and fades finish in the middle of a
    // chunk as well as at its edges. The 512 samples of out must hold the longest.
    const int frames = 100 + 37 * (chunk % 5);
    mixed.mix(out.data(), frames, 1);
    skipped.skip(frames);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(mixed.isPlaying(a[i]), skipped.isPlaying(b[i])) << i;
    EXPECT_EQ(mixed.playingCount(), skipped.playingCount());
    // A new voice takes the lowest free slot, so equal ids mean the fading
    // voices were let go at the same frame too.
    const VoiceId probeA = mixed.play(constant(0.1f, 50), {});
    const VoiceId probeB = skipped.play(constant(0.1f, 50), {});
    EXPECT_EQ(probeA, probeB);
    // The probes fade out too, which gives both mixers another slot to free at the same frame.
    mixed.stop(probeA);
    skipped.stop(probeB);
  }
  // The 40 chunks are 6960 frames, past the end of both one-shots. The last probe may still be
  // fading, but a stopped voice is not counted.
  EXPECT_EQ(mixed.playingCount(), 0);
}

}  // namespace
}  // namespace cf::audio
