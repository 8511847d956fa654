#include "platform/ui/pointer_router.h"

#include "platform/ui/graphic.h"
#include "platform/ui/raycast.h"

namespace cf::ui {

PointerEventData PointerRouter::event(Vec2 position) {
  PointerEventData e;
  e.position = position;
  e.pressPosition = pressPosition_;
  e.delta = position - lastPosition_;
  lastPosition_ = position;
  return e;
}

void PointerRouter::send(GameObject& target, void (PointerHandler::*handler)(const PointerEventData&),
                         const PointerEventData& e) {
  // Handlers may destroy or deactivate things: hold them by handle and check
  // each is still live before its turn.
  std::vector<Ref<Component>> live;
  for (PointerHandler* h : pointerHandlers(target)) live.emplace_back(dynamic_cast<Component*>(h));
  for (const Ref<Component>& c : live)
    if (c && c->isActiveAndEnabled()) (dynamic_cast<PointerHandler*>(c.get())->*handler)(e);
}

void PointerRouter::route(const PointerState& p, std::span<Graphic* const> drawOrder) {
  Graphic* hit = raycast(drawOrder, p.position);
  over_ = hit != nullptr;
  pressBegan_ = false;

  // 1. Press: the target under the pointer takes it.
  if (p.down) {
    cancel();
    pressBegan_ = true;
    pressPosition_ = lastPosition_ = p.position;
    GameObject* target = hit ? pointerTarget(*hit) : nullptr;
    pressed_ = Ref<GameObject>(target);
    pressHit_ = Ref<GameObject>(hit ? &hit->gameObject() : nullptr);
    if (target) send(*target, &PointerHandler::onPointerDown, event(p.position));
    return;
  }
  GameObject* pressed = pressed_.get();
  if (!pressed) return;
  // 2. Drag: movement while held (and the last bit before a release).
  if ((p.held || p.up) && p.position != lastPosition_) send(*pressed, &PointerHandler::onDrag, event(p.position));
  // 3. Release: up to the press's target, click when released on it.
  if (p.up) {
    const PointerEventData e = event(p.position);
    pressed_.reset();
    if (!pressed->activeInHierarchy()) return;
    send(*pressed, &PointerHandler::onPointerUp, e);
    if (hit && pointerTarget(*hit) == pressed) send(*pressed, &PointerHandler::onPointerClick, e);
  }
}

void PointerRouter::cancel() {
  GameObject* pressed = pressed_.get();
  pressed_.reset();
  if (pressed && pressed->activeInHierarchy()) send(*pressed, &PointerHandler::onPointerUp, event(lastPosition_));
}

}  // namespace cf::ui
