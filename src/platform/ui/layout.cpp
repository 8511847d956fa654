/*
 * Walks a canvas's object tree once, parents before children. Each RectTransform is placed against
 * its parent's rectangle, then the object's layout hooks run and its live graphics join the draw
 * list, and only then are its children visited. A hook can therefore still set its children's
 * anchors for the same pass, and a child's graphics come after, and so above, its parent's.
 */
#include "platform/ui/layout.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace cf::ui {

LayoutHook* HookClasses::hookOf(Component& c) {
  const std::type_info* type = &typeid(c);
  // A class known not to be a hook returns null without a cast. A known hook is still cast each
  // time, because the cast finds the LayoutHook part of this particular object.
  for (const auto& [known, isHook] : known_)
    if (known == type) return isHook ? dynamic_cast<LayoutHook*>(&c) : nullptr;
  LayoutHook* hook = dynamic_cast<LayoutHook*>(&c);
  known_.emplace_back(type, hook != nullptr);
  return hook;
}

namespace {

// Lays out one object, then its children against its rectangle.
void layoutComponents(GameObject& object, std::vector<Graphic*>& drawOrder, HookClasses& hooks) {
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (LayoutHook* hook = hooks.hookOf(*c)) hook->onLayout();
    if (auto* g = componentAs<Graphic>(c.get())) drawOrder.push_back(g);
  }
}

void layoutObject(GameObject& object, const Rect& parentRect, std::vector<Graphic*>& drawOrder, HookClasses& hooks) {
  RectTransform* rect = object.getComponent<RectTransform>();
  if (rect) rect->layout(parentRect);
  layoutComponents(object, drawOrder, hooks);
  // Read after the hooks, so a size they changed counts for the children. Without a RectTransform
  // the children get an empty rectangle at the origin, where every anchor resolves to (0, 0).
  const Rect own = rect ? rect->rect() : Rect{};
  for (Transform* child : object.transform().children())
    if (child->gameObject().activeSelf()) layoutObject(child->gameObject(), own, drawOrder, hooks);
}

}  // namespace

void layoutCanvas(Canvas& canvas, Vec2 screen, std::vector<Graphic*>& drawOrder, HookClasses& hooks) {
  // 1. The root: screen centre, scaled so one canvas unit is `scale` pixels.
  const float scale = canvasScaleFactor(canvas.scaling, screen);
  canvas.scale_ = scale;
  // The screen is clamped to one pixel before dividing; 1920 x 1080 at scale 2 gives 960 x 540
  // units.
  canvas.size_ = glm::max(screen, Vec2(1)) / scale;
  GameObject& root = canvas.gameObject();
  Transform& t = root.transform();
  const Vec3 centre(screen * 0.5f, t.position().z);
  if (t.position() != centre) t.setPosition(centre);
  if (t.localScale() != Vec3(scale)) t.setLocalScale(Vec3(scale));
  RectTransform& rootRect = rectOf(root);
  rootRect.layoutRoot(canvas.size_);

  // 2. The tree below it, with the widgets' hooks and the graphics in order.
  layoutComponents(root, drawOrder, hooks);
  const Rect own = rootRect.rect();
  for (Transform* child : t.children())
    if (child->gameObject().activeSelf()) layoutObject(child->gameObject(), own, drawOrder, hooks);
}

}  // namespace cf::ui
