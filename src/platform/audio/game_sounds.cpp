#include "platform/audio/game_sounds.h"

#include <cmath>

#include "platform/audio/synth.h"

namespace cf::audio {
namespace {

using namespace synth;

// A swish of noise rising in pitch, then the crack as the tip breaks the sound barrier.
Buffer whip() {
  const float swishEnd = 0.16f;
  Buffer b(frames(0.38f));
  Noise noise(11);
  Filter swish, crack;
  Phase snap;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const float t = at(i);
    const float n = noise.next();
    float s = 0.0f;
    if (t < swishEnd) {
      const float u = t / swishEnd;
      s += swish.process(n, glide(t, 500.0f, 4500.0f, swishEnd), 1.5f).band * u * u * 0.6f;
    }
    const float tc = t - swishEnd;
    if (tc >= 0.0f) {
      s += crack.process(n, 2500.0f, 0.7f).high * attackDecay(tc, 0.0005f, 0.012f) * 1.6f;
      s += sine(snap.step(glide(tc, 3200.0f, 1800.0f, 0.02f))) * attackDecay(tc, 0.0003f, 0.008f);
      s += n * attackDecay(tc, 0.002f, 0.06f) * 0.08f;  // the air settling
    }
    b[i] = s;
  }
  return b;
}

// Air pushed past the ear: band-passed noise whose centre rises and falls.
Buffer whoosh() {
  const float length = 0.5f;
  Buffer b(frames(length));
  Noise noise(23);
  Filter air, body;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const float t = at(i);
    const float shape = std::sin(kPi * t / length);
    const float n = noise.next();
    const float centre = 250.0f + 1300.0f * shape * shape;
    b[i] = (air.process(n, centre, 1.2f).band + body.process(n, 300.0f, 0.7f).low * 0.4f) * bell(t, length);
  }
  return b;
}

// The classic two-note pickup: a short B5, then a ringing E6.
Buffer coin() {
  const float first = 0.075f;
  Buffer b(frames(0.5f));
  Phase p;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const float t = at(i);
    const bool high = t >= first;
    const float env = high ? attackDecay(t - first, 0.002f, 0.13f) : attackDecay(t, 0.002f, 0.5f);
    b[i] = softSquare(p.step(high ? 1318.5f : 987.8f)) * env;
  }
  return b;
}

// A bell of inharmonic partials: `base` Hz, decaying over about `ring` seconds.
Buffer bellTone(float base, float seconds, float ring) {
  struct Partial {
    float ratio, gain, decay;
  };
  static constexpr Partial kPartials[] = {
      {1.0f, 1.0f, 1.0f}, {2.0f, 0.55f, 0.6f}, {2.76f, 0.35f, 0.4f}, {4.07f, 0.2f, 0.25f}, {5.43f, 0.12f, 0.15f},
  };
  Buffer b(frames(seconds));
  for (const Partial& k : kPartials) {
    Phase p, shimmer;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
      const float t = at(i);
      const float env = attackDecay(t, 0.002f, ring * k.decay);
      // A second copy 0.1 % sharp beats slowly against the first: a live bell, not a beep.
      b[i] += (sine(p.step(base * k.ratio)) + 0.5f * sine(shimmer.step(base * k.ratio * 1.001f))) * k.gain * env;
    }
  }
  return b;
}

// The drawer's clunk, then the "ching" of the bell, with a little coin jingle.
Buffer cashRegister() {
  Buffer b(frames(0.9f));
  Noise noise(37);
  Filter drawer;
  Phase thud;
  for (int i = 0; i < frames(0.08f); ++i) {
    const float t = at(i);
    b[i] = drawer.process(noise.next(), 2500.0f, 0.8f).low * attackDecay(t, 0.001f, 0.015f) * 0.9f +
           sine(thud.step(glide(t, 180.0f, 90.0f, 0.05f))) * attackDecay(t, 0.001f, 0.03f) * 0.7f;
  }
  mixInto(b, bellTone(2093.0f, 0.8f, 0.45f), 0.07f, 0.5f);
  for (int k = 0; k < 4; ++k) {
    Buffer ping(frames(0.06f));
    Phase p;
    const float hz = noise.uniform(4500.0f, 6500.0f);
    for (int i = 0; i < static_cast<int>(ping.size()); ++i) ping[i] = sine(p.step(hz)) * attackDecay(at(i), 0.001f, 0.015f);
    mixInto(b, ping, 0.1f + 0.05f * k + noise.uniform(0.0f, 0.03f), 0.15f);
  }
  b.resize(frames(0.9f));
  return b;
}

// A plop, a rush of water darkening as it falls back, and droplets.
Buffer splash() {
  Buffer b(frames(0.85f));
  Noise noise(41);
  Filter water;
  Phase plop;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const float t = at(i);
    const float rush = water.process(noise.next(), glide(t, 6000.0f, 500.0f, 0.6f), 0.6f).low;
    b[i] = rush * attackDecay(t, 0.008f, 0.2f) + sine(plop.step(glide(t, 220.0f, 60.0f, 0.08f))) * attackDecay(t, 0.002f, 0.05f) * 0.8f;
  }
  for (int k = 0; k < 14; ++k) {
    const float length = noise.uniform(0.015f, 0.035f);
    const float from = noise.uniform(900.0f, 1600.0f);
    Buffer drop(frames(length));
    Phase p;
    for (int i = 0; i < static_cast<int>(drop.size()); ++i)
      drop[i] = sine(p.step(glide(at(i), from, from * 2.2f, length))) * bell(at(i), length);
    mixInto(b, drop, noise.uniform(0.08f, 0.7f), noise.uniform(0.05f, 0.18f));
  }
  b.resize(frames(0.85f));
  return b;
}

// A brass-like note: harmonics that brighten on the attack, with vibrato once it is held.
Buffer brass(float hz, float seconds, float vibratoFrom) {
  Buffer b(frames(seconds));
  Phase p, lfo;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const float t = at(i);
    const float vibrato = t > vibratoFrom ? 1.0f + 0.006f * sine(lfo.step(5.5f)) : 1.0f;
    const float ph = p.step(hz * vibrato);
    const float bright = std::min(1.0f, t / 0.04f);
    float s = 0.0f;
    for (int n = 1; n <= 8; ++n) s += sine(std::fmod(ph * n, 1.0f)) / n * (n == 1 ? 1.0f : bright);
    const float release = std::min(1.0f, (seconds - t) / 0.08f);
    b[i] = s * std::min(1.0f, t / 0.012f) * release;
  }
  return b;
}

// Three quick notes up the C major chord, then a held top C over a G.
Buffer rewardFanfare() {
  Buffer b;
  const float notes[] = {523.25f, 659.25f, 783.99f};
  for (int k = 0; k < 3; ++k) mixInto(b, brass(notes[k], 0.14f, 1.0f), 0.12f * k, 0.5f);
  mixInto(b, brass(1046.5f, 0.9f, 0.15f), 0.36f, 0.5f);
  mixInto(b, brass(783.99f, 0.9f, 0.15f), 0.36f, 0.25f);
  return b;
}

// Three bells rising: G5, C6, E6, left to ring.
Buffer goalChime() {
  Buffer b;
  const float notes[] = {783.99f, 1046.5f, 1318.5f};
  for (int k = 0; k < 3; ++k) mixInto(b, bellTone(notes[k], 1.6f - 0.15f * k, 0.9f), 0.15f * k, 0.4f);
  return b;
}

// A voiced "oof": a falling buzz through two vowel formants, with breath.
Buffer ouch() {
  const float length = 0.34f;
  Buffer b(frames(length));
  Noise noise(53);
  Phase voice;
  Filter f1, f2;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const float t = at(i);
    const float source = saw(voice.step(glide(t, 340.0f, 170.0f, length)), 12) + noise.next() * 0.15f;
    const float formants = f1.process(source, glide(t, 750.0f, 420.0f, length), 4.0f).band +
                           0.6f * f2.process(source, glide(t, 1150.0f, 850.0f, length), 5.0f).band;
    b[i] = formants * attackDecay(t, 0.015f, 0.12f);
  }
  return b;
}

// A springy rising square, softened by a low-pass.
Buffer jump() {
  const float length = 0.24f;
  Buffer b(frames(length));
  Phase p;
  Filter soft;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const float t = at(i);
    const float tone = softSquare(p.step(glide(t, 220.0f, 680.0f, 0.16f)));
    b[i] = soft.process(tone, 3000.0f, 0.7f).low * attackDecay(t, 0.004f, 0.09f);
  }
  return b;
}

// A burst of fire: a low roar that flickers, with crackles.
Buffer flame() {
  const float length = 1.0f;
  Buffer b(frames(length));
  Noise noise(67), flicker(71);
  Filter roar, crackle, wobble;
  for (int i = 0; i < static_cast<int>(b.size()); ++i) {
    const float t = at(i);
    const float env = std::min(1.0f, t / 0.08f) * std::min(1.0f, (length - t) / 0.45f);
    const float flick = 0.7f + 0.6f * wobble.process(flicker.next(), 8.0f, 0.7f).low * 8.0f;
    float s = roar.process(noise.next(), 900.0f, 0.8f).low * flick;
    const float pop = noise.next() > 0.9985f ? noise.uniform(0.5f, 1.0f) : 0.0f;
    s += crackle.process(pop, 3000.0f, 0.7f).high * 0.4f;
    b[i] = s * env;
  }
  return b;
}

// Each sound's loudness in dB full scale (short-term RMS), set by ear against the
// others: the landing's splash and the rewards lead; the coin, heard many times
// over, and the wind loop sit under them. A sharp sound whose peak reaches
// kGameSoundPeak first stays at that peak.
float levelOf(std::string_view name) {
  struct Level {
    std::string_view name;
    float db;
  };
  static constexpr Level kLevels[] = {
      {"whip", -13.0f},   {"whoosh", -17.0f},         {"coin", -14.0f},       {"cash_register", -12.0f},
      {"splash", -10.0f}, {"reward_fanfare", -11.0f}, {"goal_chime", -11.0f}, {"ouch", -12.0f},
      {"jump", -14.0f},   {"flame", -15.0f},
  };
  for (const Level& l : kLevels)
    if (l.name == name) return std::pow(10.0f, l.db / 20.0f);
  return std::pow(10.0f, -12.0f / 20.0f);
}

Clip finish(std::string_view name, Buffer b) {
  normaliseLoudness(b, levelOf(name), kGameSoundPeak);
  fadeEdges(b, 0.002f, 0.01f);
  return Clip{std::string(name), kClipRate, std::move(b)};
}

}  // namespace

Clip synthesiseGameSound(std::string_view name) {
  using Make = Buffer (*)();
  static constexpr std::pair<std::string_view, Make> kRecipes[] = {
      {"whip", whip},         {"whoosh", whoosh},          {"coin", coin},
      {"cash_register", cashRegister}, {"splash", splash}, {"reward_fanfare", rewardFanfare},
      {"goal_chime", goalChime}, {"ouch", ouch},          {"jump", jump},
      {"flame", flame},
  };
  for (const auto& [n, make] : kRecipes)
    if (n == name) return finish(n, make());
  return Clip{std::string(name), kClipRate, {}};
}

std::vector<Clip> synthesiseGameSounds() {
  std::vector<Clip> clips;
  for (std::string_view name : kGameSoundNames) clips.push_back(synthesiseGameSound(name));
  return clips;
}

}  // namespace cf::audio
