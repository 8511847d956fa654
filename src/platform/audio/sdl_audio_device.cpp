/*
 * Opens the default sound output through SDL, whose audio thread then pulls samples from a
 * renderer through a callback. The two functions at the end build the device; the second falls
 * back to a silent one that only moves the voices on. The renderer pointer is the state shared
 * between threads, so start() sets it before playback begins and stop() clears it under the device
 * lock, after which the renderer is no longer used.
 */
#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/audio/null_audio_device.h"

namespace cf::audio {
namespace {

constexpr int kWantedRate = 44100;
constexpr int kWantedChannels = 2;
constexpr int kBufferFrames = 512;  // about 12 ms: short enough for a tap to sound immediate

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Also runs after a failed open(), so each part is released only if it was acquired, the device
  // before the subsystem it belongs to.
  ~SdlAudioDevice() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      *error = SDL_GetError();
      return false;
    }
    // Set before the device is opened, so the destructor balances the init even if that open
    // fails.
    subsystemUp_ = true;
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = kWantedChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    // Only the rate and channel count may differ from the request. SDL converts the sample format
    // itself, which is what lets the callback treat the stream as floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
      *error = SDL_GetError();
      return false;
    }
    return true;
  }

  int sampleRate() const override { return have_.freq; }
  int channels() const override { return have_.channels; }
  const char* name() const override { return SDL_GetCurrentAudioDriver(); }

  void start(AudioRenderer& source) override {
    source_.store(&source);
    // SDL opens a device paused, so the first callback comes after this and finds the source
    // already stored.
    SDL_PauseAudioDevice(device_, 0);
  }

  void stop() override {
    SDL_PauseAudioDevice(device_, 1);
    // Taking the device lock waits out a callback already running.
    SDL_LockAudioDevice(device_);
    source_.store(nullptr);
    SDL_UnlockAudioDevice(device_);
  }

 private:
  static void SDLCALL callback(void* user, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    const int channels = self->have_.channels;
    // A stereo float frame takes 8 bytes, so a request for 4096 bytes is 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * channels);
    // SDL expects the callback to fill the whole buffer, so with no source it is zeroed, which is
    // silence for float samples.
    if (AudioRenderer* source = self->source_.load()) source->render(reinterpret_cast<float*>(stream), frames, channels);
    else std::memset(stream, 0, static_cast<std::size_t>(bytes));
  }

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec have_{};
  bool subsystemUp_ = false;
  std::atomic<AudioRenderer*> source_{nullptr};
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice(std::string* error) {
  auto device = std::make_unique<SdlAudioDevice>();
  std::string reason;
  if (!device->open(&reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  return device;
}

std::unique_ptr<AudioDevice> openSdlAudioDeviceOrSilence() {
  std::string error;
  if (auto device = openSdlAudioDevice(&error)) return device;
  std::fprintf(stderr, "chainfling: no sound device (%s); playing silently\n", error.c_str());
  return std::make_unique<NullAudioDevice>(NullAudioDevice::Samples::Skipped);
}

}  // namespace cf::audio
