// The game's sound: the clip library, the mixer and the output device, joined.
// The main thread plays and controls voices; the device pulls the mix from its
// own thread, so every mixer access is taken under one short lock.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"

namespace cf::audio {

class AudioEngine final : private AudioRenderer {
 public:
  // A null `device` means a silent NullAudioDevice.
  AudioEngine(std::unique_ptr<AudioDevice> device, ClipLibrary clips);
  ~AudioEngine() override;
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  const ClipLibrary& clips() const { return clips_; }
  AudioDevice& device() { return *device_; }

  // An empty id (and one stderr line per unknown name) when there is no such clip.
  VoiceId play(std::string_view clip, const VoiceSettings& settings = {});
  void stop(VoiceId id);
  void stopAll();
  bool isPlaying(VoiceId id) const;
  void setVolume(VoiceId id, float volume);
  void setPitch(VoiceId id, float pitch);
  void setLoop(VoiceId id, bool loop);
  void setMasterVolume(float volume);
  int playingCount() const;

  // Once per frame with the frame's real seconds (drives a headless device).
  void update(float unscaledDt) { device_->pump(unscaledDt); }

 private:
  void render(float* out, int frames, int channels) override;
  void skip(int frames) override;

  ClipLibrary clips_;
  std::set<std::string, std::less<>> unknownReported_;
  mutable std::mutex mutex_;  // guards mixer_ against the device thread
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;  // last member: stopped and gone before the mixer
};

}  // namespace cf::audio
