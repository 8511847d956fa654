/*
 * Finds the graphic under a point by walking the draw list backwards, then climbs from it to the
 * object whose handlers get the event.
 */
#include "platform/ui/raycast.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace cf::ui {

bool takesPointer(const Graphic& graphic, Vec2 screen) {
  if (!graphic.raycastTarget() || !graphic.isActiveAndEnabled()) return false;
  const RectTransform* rect = graphic.rectTransform();
  return rect && rect->containsScreenPoint(screen);
}

Graphic* raycast(std::span<Graphic* const> drawOrder, Vec2 screen) {
  for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it)
    if (takesPointer(**it, screen)) return *it;
  return nullptr;
}

// Builds a new list of plain pointers on each call; a caller that runs handlers must allow for one
// of them destroying another.
std::vector<PointerHandler*> pointerHandlers(const GameObject& object) {
  std::vector<PointerHandler*> out;
  for (const auto& c : object.components())
    if (c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
  return out;
}

// Starts at the hit object itself, so a label without handlers passes its press up to the button
// around it.
GameObject* pointerTarget(const Graphic& hit) {
  for (Transform* t = &hit.transform(); t; t = t->parent())
    if (!pointerHandlers(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

}  // namespace cf::ui
