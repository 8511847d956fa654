// The game's sounds, synthesised in code (no sound files): whip, whoosh,
// coin, cash register, splash, reward fanfare, goal chime, ouch, jump and flame.
// Mono, kClipRate, balanced by loudness against each other, peaks at most
// kGameSoundPeak, with click-free edges.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"

namespace cf::audio {

inline constexpr std::array<std::string_view, 10> kGameSoundNames = {
    "whip", "whoosh", "coin", "cash_register", "splash", "reward_fanfare", "goal_chime", "ouch", "jump", "flame",
};

inline constexpr float kGameSoundPeak = 0.8f;  // highest sample of any clip

// All ten clips, in kGameSoundNames order. Takes some 40 ms.
std::vector<Clip> synthesiseGameSounds();
// One of them by name; a clip with no samples for a name not in kGameSoundNames.
Clip synthesiseGameSound(std::string_view name);

}  // namespace cf::audio
