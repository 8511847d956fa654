/*
 * Joins main-thread control of voices to the device's pull for samples. A call such as play() or
 * setVolume() changes the mixer under the mutex, and render() or skip() takes the same mutex when
 * the device asks for the next frames, so a change is heard from the next block on. The clip
 * library stays outside the lock, because the device callbacks never touch it.
 */
#include "platform/audio/audio_engine.h"

#include <cstdio>
#include <utility>

#include "platform/audio/null_audio_device.h"

namespace cf::audio {
namespace {

std::unique_ptr<AudioDevice> orSilence(std::unique_ptr<AudioDevice> device) {
  return device ? std::move(device) : std::make_unique<NullAudioDevice>(NullAudioDevice::Samples::Skipped);
}

}  // namespace

// mixer_ is declared before device_, so the rate is read while `device` still holds the pointer
// that orSilence() then moves away.
AudioEngine::AudioEngine(std::unique_ptr<AudioDevice> device, ClipLibrary clips)
    : clips_(std::move(clips)), mixer_(device ? device->sampleRate() : 44100), device_(orSilence(std::move(device))) {
  // Comes last because the device may call render() from its own thread at once, when mixer and
  // mutex must already exist.
  device_->start(*this);
}

AudioEngine::~AudioEngine() { device_->stop(); }

VoiceId AudioEngine::play(std::string_view clip, const VoiceSettings& settings) {
  auto found = clips_.find(clip);
  if (!found) {
    if (unknownReported_.insert(std::string(clip)).second)
      std::fprintf(stderr, "chainfling: no sound clip named \"%.*s\"\n", static_cast<int>(clip.size()), clip.data());
    return {};
  }
  // Locked only after find(), which may synthesise a whole clip; holding the mutex that long would
  // stall render().
  std::lock_guard lock(mutex_);
  return mixer_.play(std::move(found), settings);
}

void AudioEngine::stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  mixer_.stop(id);
}

void AudioEngine::stopAll() {
  std::lock_guard lock(mutex_);
  mixer_.stopAll();
}

bool AudioEngine::isPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return mixer_.isPlaying(id);
}

void AudioEngine::setVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  mixer_.setVolume(id, volume);
}

void AudioEngine::setPitch(VoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  mixer_.setPitch(id, pitch);
}

void AudioEngine::setLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  mixer_.setLoop(id, loop);
}

void AudioEngine::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  mixer_.setMasterVolume(volume);
}

int AudioEngine::playingCount() const {
  std::lock_guard lock(mutex_);
  return mixer_.playingCount();
}

void AudioEngine::render(float* out, int frames, int channels) {
  std::lock_guard lock(mutex_);
  mixer_.mix(out, frames, channels);
}

void AudioEngine::skip(int frames) {
  std::lock_guard lock(mutex_);
  mixer_.skip(frames);
}

}  // namespace cf::audio
