#include "platform/audio/mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace cf::audio {
namespace {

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
  if (!id || id.index >= voices_.size()) return nullptr;
  const Voice& v = voices_[id.index];
  return v.clip && v.generation == id.generation ? &v : nullptr;
}

int Mixer::freeSlot() const {
  for (int i = 0; i < kMaxVoices; ++i)
    if (!voices_[i].clip) return i;
  // All busy: a voice already fading out, else the one-shot nearest its end, else the oldest.
  int best = 0;
  auto rank = [this](const Voice& v) {
    if (v.stopping) return -1.0;
    if (v.loop) return 1e12 - static_cast<double>(v.started);
    const double left = static_cast<double>(v.clip->samples.size()) - v.position;
    return left / (v.pitch * v.clip->sampleRate);
  };
  for (int i = 1; i < kMaxVoices; ++i)
    if (rank(voices_[i]) < rank(voices_[best])) best = i;
  return best;
}

VoiceId Mixer::play(std::shared_ptr<const Clip> clip, const VoiceSettings& settings) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
  const int slot = freeSlot();
  Voice& v = voices_[slot];
  v = Voice{};
  v.clip = std::move(clip);
  v.volume = v.gain = cleanVolume(settings.volume);
  v.pitch = cleanPitch(settings.pitch);
  v.loop = settings.loop;
  v.generation = nextGeneration_++;
  if (nextGeneration_ == 0) nextGeneration_ = 1;  // 0 means "no voice"
  v.started = ++plays_;
  return {static_cast<std::uint32_t>(slot), v.generation};
}

void Mixer::stop(VoiceId id) {
  if (Voice* v = find(id)) v->stopping = true;
}

void Mixer::stopAll() {
  for (Voice& v : voices_)
    if (v.clip) v.stopping = true;
}

bool Mixer::isPlaying(VoiceId id) const {
  const Voice* v = find(id);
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
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip && !v.stopping; }));
}

bool Mixer::render(Voice& v, float* out, int frames, int channels) {
  const std::vector<float>& s = v.clip->samples;
  const double length = static_cast<double>(s.size());
  const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / outputRate_;
  // A volume change spreads over this buffer; a stop fades out over kStopFade.
  const float fadeFrames = std::max(1.0f, kStopFade * outputRate_);
  const float delta = v.stopping ? -v.gain / fadeFrames : (v.volume - v.gain) / frames;
  float gain = v.gain;

  for (int f = 0; f < frames; ++f) {
    if (v.position >= length) return false;  // a one-shot ran out
    const auto i = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
    const float x = s[i] + (next - s[i]) * frac;

    gain = std::max(gain + delta, 0.0f);
    if (v.stopping && gain <= 0.0f) return false;
    for (int c = 0; c < channels; ++c) out[f * channels + c] += x * gain;

    v.position += step;
    if (v.loop && v.position >= length) v.position = std::fmod(v.position, length);
  }
  v.gain = v.stopping ? gain : v.volume;
  return v.position < length;
}

void Mixer::mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.0f);
  for (Voice& v : voices_)
    if (v.clip && !render(v, out, frames, channels)) v.clip.reset();
  for (int i = 0; i < frames * channels; ++i) out[i] *= master_;
  limiter_.process(out, frames, channels);
}

}  // namespace cf::audio
