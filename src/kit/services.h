// The game kit's front door: short ways for the game's behaviours to reach the
// engine's services, the player's sound and vibration switches, and (through
// kit/scene_lookups.h) the objects the scene contract promises. The kit sits
// below the behaviours: its headers name engine types only.
#pragma once

#include <string_view>

#include "kit/scene_lookups.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/sdk/sdk.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"

namespace cf::game {

inline store::Store& prefs(const Component& c) { return c.world().service<store::Store>(); }
inline sdk::Sdk& publisher(const Component& c) { return c.world().service<sdk::Sdk>(); }
inline tween::Tweens& tweens(const Component& c) { return c.world().service<tween::Tweens>(); }
inline input::Input& pointer(const Component& c) { return c.world().service<input::Input>(); }
inline haptics::Haptics& vibration(const Component& c) { return c.world().service<haptics::Haptics>(); }
inline const Time& clock(const Component& c) { return c.world().time(); }

// The player cohort, asked afresh at every decision.
inline bool inCohort(const Component& c, std::string_view name) { return publisher(c).cohort() == name; }

// Adverts and offers run unless the CM panel switched them off.
bool adsAllowed(const Component& c);

// One vibration, when the player's switch lets it through.
inline void buzz(const Component& c, haptics::Impact impact) { vibration(c).impact(impact); }

// The sound switch of the settings panel: sounds play only while "sfx" is 1.
bool soundOn(const Component& c);
// A one-shot sound: a copy of the template `sound` that plays on wake and
// removes itself. Nothing while the sound is off or there is no template;
// returns the copy's source so the caller can set its pitch.
audio::AudioSource* playOneShot(const Component& c, const Ref<GameObject>& sound);

}  // namespace cf::game
