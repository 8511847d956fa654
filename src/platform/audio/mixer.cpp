/*
 * Sums playing voices into an interleaved buffer, resampling each clip to the output rate. play()
 * fills a voice slot, the setters change its targets, and the next mix() or skip() carries them
 * out and removes voices that have ended. Stopping only marks a voice, so it keeps its slot until
 * rendering has faded it out. The class does no locking, so callers on several threads must
 * serialise access.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace cf::audio {
namespace {

// NaN is tested separately because std::clamp would let it through.
float cleanVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
float cleanPitch(float p) { return std::isnan(p) ? 1.0f : std::clamp(p, Mixer::kMinPitch, Mixer::kMaxPitch); }

}  // namespace

Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : kClipRate), limiter_(outputRate_) {
  assert(outputRate > 0 && "the mixer needs a positive output rate");
}

Mixer::Voice* Mixer::find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const Mixer*>(this)->find(id));
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
  return voices_.get(id);
}

// The lowest rank loses its slot: first a voice already stopping, then the one-shot with the least
// time left, and a loop only when nothing else exists, the newest first. A one-shot with 22050
// samples left at 44100 Hz and pitch 2 ranks 0.25 seconds. Call it only when all slots are full,
// as it reads each one unchecked.
VoiceId Mixer::voiceToReplace() const {
  std::uint32_t best = 0;
  auto rank = [this](const Voice& v) {
    if (v.stopping) return -1.0;
    if (v.loop) return 1e12 - static_cast<double>(v.started);
    const double left = static_cast<double>(v.clip->samples.size()) - v.position;
    return left / (v.pitch * v.clip->sampleRate);
  };
  for (std::uint32_t i = 1; i < static_cast<std::uint32_t>(kMaxVoices); ++i)
    if (rank(*voices_.atIndex(i)) < rank(*voices_.atIndex(best))) best = i;
  return voices_.handleAt(best);
}

VoiceId Mixer::play(std::shared_ptr<const Clip> clip, const VoiceSettings& settings) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
  if (voices_.size() >= static_cast<std::size_t>(kMaxVoices)) voices_.remove(voiceToReplace());
  const VoiceId id = voices_.add(Voice{});
  Voice& v = *voices_.get(id);
  v.clip = std::move(clip);
  // gain starts at the target, so a new sound has no fade-in that would dull its attack.
  v.volume = v.gain = cleanVolume(settings.volume);
  v.pitch = cleanPitch(settings.pitch);
  v.loop = settings.loop;
  v.started = ++plays_;
  return id;
}

void Mixer::stop(VoiceId id) {
  if (Voice* v = find(id)) v->stopping = true;
}

void Mixer::stopAll() {
  voices_.forEach([](VoiceId, Voice& v) { v.stopping = true; });
}

bool Mixer::isPlaying(VoiceId id) const {
  const Voice* v = find(id);
  // A voice fading out already counts as not playing, although it can still be heard.
  return v && !v->stopping;
}

void Mixer::setVolume(VoiceId id, float volume) {
  if (Voice* v = find(id); v && !v->stopping) v->volume = cleanVolume(volume);
}

void Mixer::setPitch(VoiceId id, float pitch) {
  if (Voice* v = find(id)) v->pitch = cleanPitch(pitch);
}

void Mixer::setLoop(VoiceId id, bool loop) {
  if (Voice* v = find(id)) v->loop = loop;
}

void Mixer::setMasterVolume(float volume) { master_ = cleanVolume(volume); }

int Mixer::playingCount() const {
  int playing = 0;
  voices_.forEach([&](VoiceId, const Voice& v) { playing += !v.stopping; });
  return playing;
}

// Returns false when the voice is finished and should be removed. With kMake false only position
// and gain advance, by the same steps, so a silent device ends voices on the same frame.
template <bool kMake>
bool Mixer::render(Voice& v, float* out, int frames, int channels) {
  const std::vector<float>& s = v.clip->samples;
  const double length = static_cast<double>(s.size());
  // Clip samples per output frame: a 44100 Hz clip at pitch 2 on a 48000 Hz output moves 1.8375
  // samples.
  const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / outputRate_;
  // A volume change spreads over this buffer; a stop fades out over kStopFade.
  const float fadeFrames = std::max(1.0f, kStopFade * outputRate_);
  const float delta = v.stopping ? -v.gain / fadeFrames : (v.volume - v.gain) / frames;
  float gain = v.gain;

  for (int f = 0; f < frames; ++f) {
    if (v.position >= length) return false;  // a one-shot ran out
    gain = std::max(gain + delta, 0.0f);
    if (v.stopping && gain <= 0.0f) return false;
    if constexpr (kMake) {
      const auto i = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      // Position 2.25 blends 75% of s[2] with 25% of s[3]; past the last sample a loop blends into
      // its start and a one-shot into silence.
      const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
      const float x = s[i] + (next - s[i]) * frac;
      for (int c = 0; c < channels; ++c) out[f * channels + c] += x * gain;
    }

    v.position += step;
    // fmod keeps the overshoot, so the loop stays in time: in a 100-sample clip, 101.5 becomes
    // 1.5. It also copes with a step longer than the clip.
    if (v.loop && v.position >= length) v.position = std::fmod(v.position, length);
  }
  // Set to the exact target so rounding in the ramp does not build up over buffers.
  v.gain = v.stopping ? gain : v.volume;
  return v.position < length;
}

void Mixer::mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.0f);
  voices_.forEach([&](VoiceId id, Voice& v) {
    if (!render<true>(v, out, frames, channels)) voices_.remove(id);
  });
  // Master volume comes before the limiter, so the limiter reacts to the level that is really sent
  // out.
  for (int i = 0; i < frames * channels; ++i) out[i] *= master_;
  limiter_.process(out, frames, channels);
}

void Mixer::skip(int frames) {
  if (frames <= 0) return;
  voices_.forEach([&](VoiceId id, Voice& v) {
    if (!render<false>(v, nullptr, frames, 0)) voices_.remove(id);
  });
}

}  // namespace cf::audio
