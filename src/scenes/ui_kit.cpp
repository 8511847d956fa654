/*
 * Builds canvas elements in layers: a Box preset describes the placement, node() turns it into an
 * object with a rectangle, and paint() and write() add an image or text to it. label() and
 * button() chain these steps and return the object, so more can be added to it.
 */
#include "scenes/ui_kit.h"

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace cf::scenes {

Box centred(Vec2 pos, Vec2 size) { return {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), pos, size}; }
// The anchor doubles as the pivot, so at {0, 1} the box's own top left corner sits on the
// parent's, and pos {10, -10} moves it 10 right and 10 down.
Box pinned(Vec2 anchor, Vec2 pos, Vec2 size) { return {anchor, anchor, anchor, pos, size}; }
Box anchored(Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) { return {anchor, anchor, pivot, pos, size}; }
// Size is added to the anchored span, so zero means exactly as large as the parent.
Box filling() { return {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)}; }

GameObject& node(Scene& s, Transform& parent, std::string name, const Box& b, float scale) {
  GameObject& o = s.createObject(std::move(name), &parent);
  auto& r = o.addComponent<ui::RectTransform>();
  r.setAnchors(b.anchorMin, b.anchorMax);
  r.setPivot(b.pivot);
  r.setSizeDelta(b.size);
  r.setAnchoredPosition(b.pos);
  if (scale != 1) o.transform().setLocalScale(Vec3(scale));
  return o;
}

ui::Image& paint(GameObject& o, const Color& c, ui::SpriteKind kind, bool takesPointer) {
  auto& image = o.addComponent<ui::Image>(c, kind);
  image.setRaycastTarget(takesPointer);
  return image;
}

ui::Text& write(GameObject& o, std::string text, float size, const Color& c, bool bold, ui::TextAnchor anchor) {
  auto& t = o.addComponent<ui::Text>(std::move(text), size, anchor);
  t.setColor(c);
  // Text too long for its box runs past the edge instead of breaking into lines.
  t.setWrap(false);
  if (bold) t.setFontStyle(ui::FontStyle::Bold);
  return t;
}

GameObject& label(Scene& s, Transform& parent, std::string name, const Box& b, std::string text, float size,
                  const Color& c, bool bold, ui::TextAnchor anchor) {
  GameObject& o = node(s, parent, std::move(name), b);
  write(o, std::move(text), size, c, bold, anchor);
  return o;
}

GameObject& button(Scene& s, Transform& parent, std::string name, const Box& b, const Color& c, Behaviour* target,
                   std::string method, MethodArg arg) {
  GameObject& o = node(s, parent, std::move(name), b);
  // paint() ignores the pointer by default; without true here the button's image would not catch
  // clicks.
  paint(o, c, ui::SpriteKind::Rounded, true);
  bindCall(o.addComponent<ui::Button>().onClick, target, std::move(method), std::move(arg));
  return o;
}

}  // namespace cf::scenes
