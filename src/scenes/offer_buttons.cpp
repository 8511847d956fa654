/*
 * Builds three button templates from one shared layout and returns references to them. The shared
 * builder lays out the clickable root, the dial with its radial timer and the caption; the public
 * function then supplies sizes, anchors and flags, and hangs an extra text under the third button.
 */
#include "scenes/offer_buttons.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scene_kit.h"
#include "ui/rv_script.h"

namespace cf::scenes {

namespace {

// Inner measures derive from size.y, so a taller button scales its dial and fonts while extra
// width goes to the caption.
GameObject& offer(Scene& s, const char* name, const char* caption, Vec2 size, Vec2 anchor, bool trampoline, bool bonus) {
  GameObject& root = s.createTemplate(name);
  root.setTag("RV_Button");
  auto& rect = ui::rectOf(root);
  // Equal anchors pin the button to one point of its parent, which makes the size delta its actual
  // size.
  rect.setAnchors(anchor, anchor);
  rect.setSizeDelta(size);
  root.addComponent<ui::Image>(rgb(255, 196, 40), ui::SpriteKind::Rounded);
  root.addComponent<ui::Button>();
  auto& script = root.addComponent<game::RVScript>();
  script.trampoline = trampoline;
  script.bonus = bonus;

  // The time left: a white wedge on a darker dial, a video's play sign on top
  // (the wedge alone, near its end, was a stray white sliver).
  auto dialRect = [&](GameObject& o) {
    auto& r = ui::rectOf(o);
    r.setAnchors({0, 0.5f}, {0, 0.5f});
    r.setSizeDelta({size.y * 0.7f, size.y * 0.7f});
    r.setAnchoredPosition({size.y * 0.5f, 0});
  };
  GameObject& dial = s.createObject("Dial", &root.transform());
  dialRect(dial);
  dial.addComponent<ui::Image>(rgb(150, 90, 0, 150), ui::SpriteKind::Circle).setRaycastTarget(false);
  GameObject& timer = s.createObject("Timer", &root.transform());
  dialRect(timer);
  auto& fill = timer.addComponent<ui::Image>(rgb(255, 255, 255, 220), ui::SpriteKind::Circle);
  fill.setFillMethod(ui::FillMethod::Radial360);
  // Raycasts are off on the dial, wedge and sign so that they don't catch presses meant for the
  // button beneath.
  fill.setRaycastTarget(false);
  GameObject& play = s.createObject("Play", &timer.transform());
  auto& playRect = ui::rectOf(play);
  playRect.setAnchors({0, 0}, {1, 1});
  playRect.setSizeDelta({0, 0});
  playRect.setAnchoredPosition({size.y * 0.03f, 0});
  auto& sign = play.addComponent<ui::Text>("\u25B6", size.y * 0.36f);
  sign.setColor(rgb(70, 40, 0));
  sign.setRaycastTarget(false);

  GameObject& label = s.createObject("Label", &root.transform());
  auto& labelRect = ui::rectOf(label);
  labelRect.setAnchors({0, 0}, {1, 1});
  // With stretched anchors the delta is relative: a 640 by 170 button gives a caption 470 wide,
  // moved 68 right to make room for the dial.
  labelRect.setSizeDelta({-size.y, 0});
  labelRect.setAnchoredPosition({size.y * 0.4f, 0});
  auto& text = label.addComponent<ui::Text>(caption, size.y * 0.34f);
  text.setFontStyle(ui::FontStyle::Bold);
  text.setColor(rgb(70, 40, 0));
  return root;
}

}  // namespace

OfferButtons buildOfferButtons(Scene& s) {
  OfferButtons b;
  b.freeUpgrade = offer(s, "RV_1", "FREE", {260, 110}, {0.5f, 0.5f}, false, false);
  b.trampoline = offer(s, "RV_2", "Golden trampoline", {640, 170}, {0.5f, 0.62f}, true, false);
  // Both flags are set, so only bonus tells this button from the golden trampoline.
  GameObject& triple = offer(s, "RV_3", "Triple it!", {620, 170}, {0.5f, 0.3f}, true, true);
  GameObject& value = s.createObject("Value", &triple.transform());
  auto& valueRect = ui::rectOf(value);
  valueRect.setAnchors({0.5f, 0}, {0.5f, 0});
  valueRect.setSizeDelta({400, 70});
  valueRect.setAnchoredPosition({60, -40});
  auto& price = value.addComponent<ui::Text>("", 56);
  price.setColor(rgb(255, 255, 255));
  b.triple = triple;
  return b;
}

}  // namespace cf::scenes
