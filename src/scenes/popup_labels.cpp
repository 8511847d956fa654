#include "scenes/popup_labels.h"

#include <utility>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/popup_label.h"

namespace cf::scenes {

namespace {

struct LabelLook {
  const char* name;
  const char* text;
  Color color;
  float size;  // font size, canvas units
  float y = 420;         // anchored height, canvas units
  bool shadow = true;
  bool burst = false;    // a flash of gold behind the word (the perfect release)
};

// A word with a dark drop shadow, in the upper middle of the screen, where it
// does not cover the chain or the counters.
GameObject& popUp(Scene& s, const LabelLook& look) {
  GameObject& root = s.createTemplate(look.name);
  auto& rect = root.addComponent<ui::RectTransform>();
  rect.setSizeDelta({900, 220});
  rect.setAnchoredPosition({0, look.y});
  root.addComponent<game::PopUpLabel>();
  auto word = [&](const char* name, Vec2 offset, const Color& color) {
    GameObject& o = s.createObject(name, &root.transform());
    auto& r = o.addComponent<ui::RectTransform>();
    r.setAnchors(Vec2(0), Vec2(1));
    r.setSizeDelta(Vec2(0));
    r.setAnchoredPosition(offset);
    auto& t = o.addComponent<ui::Text>(look.text, look.size, ui::TextAnchor::MiddleCenter);
    t.setFontStyle(ui::FontStyle::Bold);
    t.setWrap(false);
    t.setColor(color);
    return &t;
  };
  if (look.burst) {
    // Grows with the word (out-back) and fades with it: a pop, not a backing.
    for (auto [size, colour] : {std::pair{Vec2(520, 520), Color(1, 0.8f, 0.2f, 0.45f)}, std::pair{Vec2(300, 300), Color(1, 1, 0.85f, 0.6f)}}) {
      GameObject& o = s.createObject("Burst", &root.transform());
      o.addComponent<ui::RectTransform>().setSizeDelta(size);
      o.addComponent<ui::Image>(colour, ui::SpriteKind::Circle).setRaycastTarget(false);  // holds pass through
    }
  }
  if (look.shadow) word("Shadow", {8, -8}, Color(0, 0, 0, 0.55f));
  // A dark edge keeps white and yellow words readable over clouds and sand.
  word("Text", {0, 0}, look.color)->setOutline(Color(0.05f, 0.06f, 0.12f, 0.9f), look.size * 0.06f);
  return root;
}

}  // namespace

PopUpLabels buildPopUpLabels(Scene& s) {
  PopUpLabels out;
  out.perfect = popUp(s, {"PerfectText", "Perfect!", Color(1, 0.84f, 0.1f, 1), 150, 420, true, true});
  out.great = popUp(s, {"GreatText", "Great!", Color(0.3f, 0.95f, 0.4f, 1), 140});
  out.good = popUp(s, {"GoodText", "Good", Color(0.35f, 0.85f, 1, 1), 130});
  out.bad = popUp(s, {"BadText", "Bad", Color(0.85f, 0.85f, 0.85f, 1), 120});
  out.ouch = popUp(s, {"OuchText", "Ouch!", Color(1, 0.3f, 0.25f, 1), 150});
  // Just under the distance pill: clear of the minion the camera keeps in the
  // middle, of the in-flight offer above it and of the rating word that may
  // still show from the release. The count is gone before the landing's
  // panels come up.
  out.flip = popUp(s, {"FlipText", "Flip!", Color(1, 1, 1, 1), 100, 590, false});
  return out;
}

}  // namespace cf::scenes
