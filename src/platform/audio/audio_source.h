// A sound on a scene object. Plays its clip (a name in the clip library) at a
// volume and pitch, once or looping; plays by itself when enabled if
// `playOnAwake`; stops when disabled, deactivated or destroyed. A copy made from
// a template has the settings but not the playing sound, so an instance with
// playOnAwake starts its own.
//
// Needs an AudioService in the world; without one it keeps its settings and
// plays nothing. Setters reach a playing sound at once (tweens drive volume()).
#pragma once

#include <string>

#include "platform/audio/mixer.h"
#include "platform/core/component.h"

namespace cf::audio {

class AudioService;

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clip, bool playOnAwake = true) : clip_(std::move(clip)), playOnAwake_(playOnAwake) {}
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::string& clip() const { return clip_; }
  // Changing the clip stops what is playing.
  void setClip(std::string clip);
  float volume() const { return volume_; }
  void setVolume(float volume);  // 0..1
  float pitch() const { return pitch_; }
  void setPitch(float pitch);  // playback-rate factor (1 = as recorded)
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its beginning (restarting it if it plays). Does nothing
  // on a source that is disabled or on an inactive object.
  void play();
  void stop();
  bool isPlaying() const;

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioService* service() const;

  std::string clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  VoiceId voice_;  // the sound this source started, if any
};

}  // namespace cf::audio
