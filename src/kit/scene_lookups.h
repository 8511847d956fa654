// Finding the objects of the game scene by name: the ones the scene contract
// promises (a missing one fails loudly in development) and the main canvas's
// children the game switches on and off.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace cf::game {

// Scene object by name; a missing one is a broken scene contract.
GameObject& sceneObject(const Component& c, std::string_view name);
// Child by name or path under `parent`; a missing one is a broken scene contract.
GameObject& childObject(const GameObject& parent, std::string_view path);

// "CanvasMain", the canvas of the game's panels, or null when the scene has none.
GameObject* mainCanvas(const Scene& scene);
// The child at `path` under "CanvasMain", or null when the canvas or the child is not there.
GameObject* canvasChild(const Scene& scene, std::string_view path);
inline GameObject* canvasChild(const Component& c, std::string_view path) { return canvasChild(c.scene(), path); }
// Shows or hides that child, when it is there.
void setCanvasChildActive(const Component& c, std::string_view path, bool on);

// Shows or hides the tutorial hint named `step` ("1" to "4"), when the scene has them.
void setTutorialStep(const Component& c, std::string_view step, bool on);
// Turns the mesh renderer on `object` on or off (objects without one are left alone).
void setRendererEnabled(GameObject& object, bool on);

}  // namespace cf::game
