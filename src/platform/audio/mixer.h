// Sums the playing voices into an output buffer. A voice plays one clip at a
// volume and a pitch (by resampling: pitch 2 is an octave up and twice as fast),
// once or looping. Pure and single-threaded: AudioEngine guards it for a device.
//
// Click-free by design: a volume change ramps across the next mixed buffer, and
// a stopped voice fades out over kStopFade seconds (though isPlaying() turns false
// at once).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/clip.h"
#include "platform/audio/limiter.h"
#include "platform/core/slot_pool.h"

namespace cf::audio {

// A playing voice. Stale once the voice ends (generation-checked), empty when zero.
struct VoiceTag;
using VoiceId = Handle<VoiceTag>;

struct VoiceSettings {
  float volume = 1.0f;  // linear gain, clamped to [0, 1]
  float pitch = 1.0f;   // playback-rate factor, clamped to [kMinPitch, kMaxPitch]
  bool loop = false;
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 8.0f;
  static constexpr float kStopFade = 0.005f;  // seconds

  // `outputRate` in samples per second (> 0).
  explicit Mixer(int outputRate);

  // Starts `clip`. When all voices are busy the one-shot nearest its end is
  // replaced (a looping voice only if every voice loops). An empty clip plays nothing.
  VoiceId play(std::shared_ptr<const Clip> clip, const VoiceSettings& settings);
  void stop(VoiceId id);
  void stopAll();
  bool isPlaying(VoiceId id) const;
  // Calls on a stale or empty id do nothing.
  void setVolume(VoiceId id, float volume);
  void setPitch(VoiceId id, float pitch);
  void setLoop(VoiceId id, bool loop);
  // Overall gain after the voices are summed, clamped to [0, 1].
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // Writes `frames` frames of `channels` interleaved samples (overwriting `out`).
  // Mono voices go equally to every channel; the sum goes through the master
  // limiter, so no sample reaches full scale however many voices overlap.
  void mix(float* out, int frames, int channels);
  // Advances every voice by `frames` frames exactly as mix() would (the same
  // voices end at the same frame), without making a sample: for output no one hears.
  void skip(int frames);

  int outputRate() const { return outputRate_; }
  const Limiter& limiter() const { return limiter_; }
  int playingCount() const;

 private:
  struct Voice {
    std::shared_ptr<const Clip> clip;
    double position = 0.0;  // in clip samples
    float volume = 1.0f;    // target gain
    float gain = 1.0f;      // gain reached at the end of the last mixed buffer
    float pitch = 1.0f;
    bool loop = false;
    bool stopping = false;  // fading out; no longer "playing"
    std::uint64_t started = 0;  // play order, for choosing a voice to replace
  };

  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  // When every voice is busy, the one a new sound replaces: one already fading
  // out, else the one-shot nearest its end, else the oldest loop.
  VoiceId voiceToReplace() const;
  // Adds one voice into `out` (with kMake; without, only moves it on);
  // returns false once the voice has ended.
  template <bool kMake>
  bool render(Voice& v, float* out, int frames, int channels);

  int outputRate_;
  float master_ = 1.0f;
  Limiter limiter_;
  std::uint64_t plays_ = 0;
  // A fixed bank, lowest free voice first; reserved up front, so the audio
  // thread never allocates when a voice ends.
  SlotPool<Voice, VoiceTag> voices_{kMaxVoices, SlotReuse::Lowest};
};

}  // namespace cf::audio
