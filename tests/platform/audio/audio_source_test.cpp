/*
 * Runs AudioSource components in a small world whose sound goes to a silent device, so no sound
 * card is needed. Adding a source to an active object starts its clip unless told otherwise. The
 * tests then advance the world in 1/60 s frames, which moves the sound on too, and look at
 * isPlaying, the engine's voice count or the loudest level the device was given. The clip's 0.1 s
 * is six frames, and the frame counts below are chosen around that.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "support/test_world.h"

namespace cf::audio {
namespace {

// A world with audio on a silent device and a 0.1 s clip of constant level.
struct AudioWorld : ::testing::Test {
  AudioWorld() {
    ClipLibrary clips;
    clips.add(Clip{"beep", 44100, std::vector<float>(4410, 0.5f)});
    auto device = std::make_unique<NullAudioDevice>(44100, 1);
    // Taken before the device moves into the engine, which owns it from then on; the pointer is
    // good for as long as the audio service lives.
    nullDevice = device.get();
    auto engine = std::make_unique<AudioEngine>(std::move(device), std::move(clips));
    audio = &tw.world.emplaceService<AudioService>(tw.world.time(), std::move(engine));
  }
  GameObject& object(const char* name = "Sound") { return tw.scene().createObject(name); }

  test::TestWorld tw;
  AudioService* audio = nullptr;
  NullAudioDevice* nullDevice = nullptr;
};

TEST_F(AudioWorld, PlayOnAwakeStartsWhenEnabledAndEndsWithTheClip) {
  auto& src = object().addComponent<AudioSource>("beep");
  EXPECT_TRUE(src.isPlaying());
  tw.frames(3);  // 0.05 s
  EXPECT_TRUE(src.isPlaying());
  // Seven frames in all are 0.117 s, just past the end of the clip.
  tw.frames(4);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_NEAR(nullDevice->takePeak(), 0.5f, 1e-6f);
}

TEST_F(AudioWorld, SoundsKeepRealTimeWhileTheGameIsPaused) {
  auto& src = object().addComponent<AudioSource>("beep");
  tw.world.time().timeScale = 0.0f;
  tw.frames(7);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioWorld, SettersReachThePlayingSound) {
  auto& src = object().addComponent<AudioSource>("beep");
  src.setLoop(true);
  src.setVolume(0.5f);
  tw.frames(2);  // the change ramps in over one buffer
  // Reading the peak also resets it, so the louder start and the ramp stay out of the next
  // reading.
  nullDevice->takePeak();
  tw.frames(8);
  EXPECT_TRUE(src.isPlaying()) << "looping outlives the clip";
  EXPECT_NEAR(nullDevice->takePeak(), 0.25f, 1e-6f);
  src.setVolume(0.0f);
  tw.frames(2);
  nullDevice->takePeak();
  tw.frames(1);
  EXPECT_EQ(nullDevice->takePeak(), 0.0f);
}

TEST_F(AudioWorld, DisablingDeactivatingOrDestroyingStops) {
  GameObject& a = object("A");
  GameObject& b = object("B");
  GameObject& c = object("C");
  auto& sa = a.addComponent<AudioSource>("beep");
  auto& sb = b.addComponent<AudioSource>("beep");
  auto& sc = c.addComponent<AudioSource>("beep");
  sa.setEnabled(false);
  b.setActive(false);
  tw.scene().destroy(c);
  tw.frames(1);
  EXPECT_FALSE(sa.isPlaying());
  EXPECT_FALSE(sb.isPlaying());
  // The third source is judged by the engine's count, since its object is destroyed and sc must
  // not be read.
  EXPECT_EQ(audio->engine().playingCount(), 0);
  (void)sc;

  sa.play();  // a disabled source does not play
  EXPECT_FALSE(sa.isPlaying());
  sa.setEnabled(true);  // play on awake again
  EXPECT_TRUE(sa.isPlaying());
}

TEST_F(AudioWorld, PlayRestartsAndStopStops) {
  auto& src = object().addComponent<AudioSource>("beep", false);
  EXPECT_FALSE(src.isPlaying()) << "playOnAwake off";
  src.play();
  tw.frames(4);
  src.play();  // from the start again
  // Eight frames are 0.133 s, longer than the clip, so it can still sound here only because the
  // second play began again at frame four.
  tw.frames(4);
  EXPECT_TRUE(src.isPlaying());
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(audio->engine().playingCount(), 0);
}

TEST_F(AudioWorld, TemplateCopiesPlayTheirOwnSound) {
  GameObject& tmpl = tw.scene().createTemplate("coinsound");
  auto& original = tmpl.addComponent<AudioSource>("beep");
  original.setPitch(1.5f);
  EXPECT_FALSE(original.isPlaying()) << "templates are inactive";
  GameObject& copy = tw.scene().instantiate(tmpl);
  auto* src = copy.getComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->pitch(), 1.5f);
  GameObject& second = tw.scene().instantiate(tmpl);
  // One voice for each copy and none for the template.
  EXPECT_EQ(audio->engine().playingCount(), 2);
  second.getComponent<AudioSource>()->stop();
  EXPECT_TRUE(src->isPlaying()) << "copies do not share a voice";
}

TEST_F(AudioWorld, UnknownClipPlaysNothingAndSaysSo) {
  ::testing::internal::CaptureStderr();
  // Play on awake looks the clip up while the component is being added, so the capture has to
  // begin before this line.
  auto& src = object().addComponent<AudioSource>("no_such_sound");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_NE(err.find("no_such_sound"), std::string::npos);
}

TEST(AudioSourceAlone, WithoutAnAudioServiceItKeepsSettingsAndPlaysNothing) {
  // A plain world instead of the fixture, which would install the audio service.
  test::TestWorld tw;
  auto& src = tw.scene().createObject("S").addComponent<AudioSource>("beep");
  src.setVolume(0.3f);
  src.play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.volume(), 0.3f);
}

}  // namespace
}  // namespace cf::audio
