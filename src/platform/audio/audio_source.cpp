/*
 * Keeps a sound's settings on the component and mirrors them to at most one tracked voice in the
 * engine. Setters store the value first and then forward it, so a source without an owner or
 * service still remembers it for the next play(). Enabling may start the voice; disabling and
 * destroying both go through stop(), which is harmless to repeat because it clears voice_.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_service.h"
#include "platform/core/world.h"

namespace cf::audio {

// voice_ is left out on purpose: a copy sharing the id would stop or retune the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() = default;

AudioService* AudioSource::service() const { return hasOwner() ? world().tryService<AudioService>() : nullptr; }

void AudioSource::setClip(std::string clip) {
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = volume;
  if (AudioService* s = service()) s->engine().setVolume(voice_, volume);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = pitch;
  if (AudioService* s = service()) s->engine().setPitch(voice_, pitch);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (AudioService* s = service()) s->engine().setLoop(voice_, loop);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  AudioService* s = service();
  if (!s) return;
  // The old voice must be stopped before its id is overwritten, or a looping sound could no longer
  // be reached.
  s->engine().stop(voice_);
  voice_ = s->engine().play(clip_, VoiceSettings{volume_, pitch_, loop_});
}

void AudioSource::stop() {
  if (AudioService* s = service()) s->engine().stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  const AudioService* s = service();
  return s && s->engine().isPlaying(voice_);
}

void AudioSource::fields(FieldVisitor& visitor) {
  visitor.visit("clip", clip_);
  visitor.visit("volume", volume_);
  visitor.visit("pitch", pitch_);
  visitor.visit("loop", loop_);
  visitor.visit("playOnAwake", playOnAwake_);
}

void AudioSource::onEnable() {
  if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

}  // namespace cf::audio
