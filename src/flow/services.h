// Short ways for the game's behaviours to reach the engine's services.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/sdk/sdk.h"
#include "platform/store/store.h"
#include "platform/tween/tweens.h"

namespace cf::game {

inline store::Store& prefs(const Component& c) { return c.world().service<store::Store>(); }
inline sdk::Sdk& publisher(const Component& c) { return c.world().service<sdk::Sdk>(); }
inline tween::Tweens& tweens(const Component& c) { return c.world().service<tween::Tweens>(); }
inline input::Input& pointer(const Component& c) { return c.world().service<input::Input>(); }
inline const Time& clock(const Component& c) { return c.world().time(); }

// The player cohort, asked afresh at every decision.
inline bool inCohort(const Component& c, std::string_view name) { return publisher(c).cohort() == name; }

// Adverts and offers run unless the CM panel switched them off.
bool adsAllowed(const Component& c);
// Turns the mesh renderer on `object` on or off (objects without one are left alone).
void setRendererEnabled(GameObject& object, bool on);

// Scene object by name; a missing one is a broken scene contract.
GameObject& sceneObject(const Component& c, std::string_view name);
// Child by name under `parent`; a missing one is a broken scene contract.
GameObject& childObject(const GameObject& parent, std::string_view path);
// Shows or hides the tutorial hint named `step` ("1" to "4"), when the scene has them.
void setTutorialStep(const Component& c, std::string_view step, bool on);

}  // namespace cf::game
