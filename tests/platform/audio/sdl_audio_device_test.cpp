// The SDL back end against SDL's "disk" driver, which writes what it is given to
// a file at the pace of a real sound card: the only way to hear it headless.
#include "platform/audio/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/audio_engine.h"
#include "platform/store/temp_dir.h"

namespace cf::audio {
namespace {

TEST(SdlAudioDevice, MixReachesTheDriver) {
  cf::testing::TempDir dir;
  const auto out = dir / "sdlaudio.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  std::string error;
  auto device = openSdlAudioDevice(&error);
  ASSERT_NE(device, nullptr) << error;
  EXPECT_STREQ(device->name(), "disk");
  const int channels = device->channels();
  ASSERT_GT(channels, 0);

  ClipLibrary clips;
  clips.add(Clip{"dc", 44100, std::vector<float>(44100, 0.25f)});
  {
    AudioEngine engine(std::move(device), std::move(clips));
    engine.play("dc", {0.5f, 1.0f, true});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }  // closes the device

  const std::string bytes = cf::testing::readFile(out);
  ASSERT_GE(bytes.size(), 1024 * sizeof(float));
  int loud = 0;
  for (std::size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
    float s;
    std::memcpy(&s, bytes.data() + i, sizeof s);
    loud += std::abs(s - 0.125f) < 1e-6f;
  }
  EXPECT_GT(loud, 512) << "the driver should have received the mixed level 0.25 x 0.5";
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

TEST(SdlAudioDevice, MissingDriverFallsBackToSilence) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  auto device = openSdlAudioDeviceOrSilence();
  const std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(device, nullptr);
  EXPECT_STREQ(device->name(), "silent");
  EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
}

}  // namespace
}  // namespace cf::audio
