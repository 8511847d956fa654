// Applying the panel's settings to the scene, right after they were saved.
#include <algorithm>

#include "cm/cm_manager.h"
#include "flow/game_manager.h"
#include "kit/progress_keys.h"
#include "kit/services.h"
#include "hero/camera_placements.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/text.h"

namespace cf::game {

namespace {

// `path` below `root`; a bare name is also looked for at any depth.
Transform* under(Transform& root, std::string_view path) {
  // The path is tried from this node before going deeper, so a direct child wins over a namesake
  // further down.
  if (Transform* t = root.find(path)) return t;
  // A path with a slash is resolved from the starting root alone; the search below is for bare
  // names.
  if (path.find('/') != std::string_view::npos) return nullptr;
  // The walk is depth first in child order: a match deep inside the first child is returned before
  // a shallower one inside the second. Two objects with the same name are therefore told apart by
  // their order in the scene.
  for (Transform* c : root.children())
    if (Transform* t = under(*c, path)) return t;
  return nullptr;
}

// Turns a switch position v into what the target shows. The halves differ at exactly 0.5:
// ScaleIfHalf uses >= and shows the object, while TextOn and ImageOn use > and leave theirs off.
void show(Transform& t, cm::Show how, float factor, float v) {
  switch (how) {
    // The factor is the object's size at full switch: with 1.875, v = 1 gives scale 1.875 and v =
    // 0 collapses it to nothing.
    case cm::Show::Scale: t.setLocalScale(Vec3(factor * v)); break;
    case cm::Show::ScaleIfHalf: t.setLocalScale(Vec3(v >= 0.5f ? 1.0f : 0.0f)); break;
    case cm::Show::TextOn:
      if (auto* text = t.gameObject().getComponent<ui::Text>()) text->setEnabled(v > 0.5f);
      break;
    case cm::Show::ImageOn:
      if (auto* image = t.gameObject().getComponent<ui::Image>()) image->setEnabled(v > 0.5f);
      break;
  }
}

// A null transform or one without a mesh renderer is passed over, so callers can hand in a
// lookup's result unchecked.
void paint(Transform* t, const Color& c) {
  if (!t) return;
  if (auto* r = t->gameObject().getComponent<render::MeshRenderer>()) r->material().color = c;
}

void showRenderer(Transform* t, bool on) {
  if (t) setRendererEnabled(t->gameObject(), on);
}

// Alpha is forced to 1, so a transparency picked for the hero or the minions is stored but not
// shown on them.
Color opaque(const Color& c) { return {c.r, c.g, c.b, 1}; }

}  // namespace

// Mixes two sources: the field of view and the interface switches come from the live widgets, the
// rest mostly from the store that UpdateUI2 has just written. That is why it needs the panel and
// runs after the save.
void CMManager::ApplyUI() {
  if (!hasPanel_) return;
  const store::Store& s = prefs(*this);
  // The side view and the field of view take the panel's values.
  sideview = key::cmSide.read(s) == 1;
  if (auto* gm = scene().findSingleton<GameManager>()) gm->FOV_mult = w_.fov->value();
  GameObject* canvas = mainCanvas(scene());
  // Has to be set before applyVisibility and applyColors, which both dereference CanvMain without
  // a check of their own.
  CanvMain = canvas ? &canvas->transform() : nullptr;
  // The interface switches and the colours.
  if (CanvMain) {
    applyVisibility();
    applyColors();
  }
  // The minions, only in a CM build.
  if (!allowads) {
    const Color c5 = opaque(cm::readColor(s, 5));
    const bool shown = key::cmShow2.read(s) > 0;
    for (MinionSc* m : scene().findObjectsOfType<MinionSc>()) {
      // The body is the second child, so a minion with fewer than two children yields null, which
      // paint and showRenderer ignore.
      Transform* body = m->transform().childCount() > 1 ? m->transform().child(1) : nullptr;
      paint(body, c5);
      if (m->swimming && m->swimming->childCount() > 1) paint(m->swimming->child(1), c5);
      showRenderer(body, shown);
    }
  }
  // The hero and the camera.
  applyCamera();
  if (Transform* track = transform().find("Track")) track->gameObject().setActive(key::cmTrack.read(s) > 0);
  armfix = key::cmArm.read(s) > 0;
  trailon = key::cmTrail.read(s) > 0;
  // The reticle's size.
  if (reticle) reticle->setLocalScale(Vec3(key::cmCamdistance.read(s)));
}

void CMManager::applyVisibility() {
  Transform& canvas = *CanvMain;
  for (int k = 0; k < cm::kHideSwitches; ++k) {
    // This is the raw scrollbar position, while the store holds it rounded: at 0.7 a scaled target
    // gets 0.7 of its factor now, though 1 was saved.
    const float v = w_.hide[k]->value();
    for (const cm::ShowTarget& target : cm::showTargets(k)) {
      Transform* t = under(canvas, target.path);
      // Lets a scene carry just one of the two store layouts without the other being treated as an
      // error.
      if (!t && target.optional) continue;
      // With child at -1 the object at the path is itself the target; 0 or more moves on to that
      // child, as in "distpanel2" with 2 for its third child.
      if (t && target.child >= 0) t = t->child(target.child);
      if (!t) t = &childObject(canvas.gameObject(), target.path).transform();
      show(*t, target.show, target.factor, v);
    }
  }
  if (CPromo) CPromo->setLocalScale(Vec3(w_.hide[2]->value()));
  // Switch 11: the opener all but vanishes, yet still takes the tap.
  if (Transform* opener = transform().find("CM"))
    if (auto* image = opener->gameObject().getComponent<ui::Image>()) {
      tween::Tweens& tw = tweens(*this);
      // Applying can happen again while the last fade still runs; without this two tweens would
      // write the same alpha.
      tw.kill(*image);
      // At 0 the target alpha is 1/255, about 0.004. At 0.5 the sum is about 127.5 and is cut to
      // 1, so the opener is either nearly invisible or fully drawn.
      tween::alpha(tw, *image, std::min(1.0f, w_.hide[11]->value() * 255 + 1 / 255.0f), 0.1f);
    }
}

void CMManager::applyColors() {
  Transform& canvas = *CanvMain;
  // Only where the field's text parses; then the colour just stored, which
  // keeps what the eight digits round off.
  const store::Store& s = prefs(*this);
  auto color = [&](int slot) -> std::optional<Color> {
    // Slots count from 1 and the field array from 0, hence the shift.
    if (!cm::fieldColor(w_.colors[slot - 1]->text())) return std::nullopt;
    return cm::readColor(s, slot);
  };
  auto paintImage = [](Transform* t, const Color& c) {
    if (!t) return;
    if (auto* image = t->gameObject().getComponent<ui::Image>()) image->setColor(c);
  };
  if (auto c = color(1)) paintImage(under(canvas, "Settings"), *c);
  if (auto c = color(2)) {
    Transform* row = canvas.find("StorePanel");
    Transform* list = canvas.find("StorePanel2");
    list = list ? list->childAt({1, 0}) : nullptr;
    // The first layout holds its items directly, the second one two levels down. Up to six items
    // are painted in each, on their first child; a missing layout or item is skipped.
    for (Transform* items : {row, list})
      for (int i = 0; items && i < 6; ++i)
        if (Transform* item = items->child(i)) paintImage(item->child(0), *c);
  }
  if (auto c = color(3)) paintImage(canvas.find("distpanel2/Button"), *c);
}

// Chooses one of three placements: 1 while no connected hero is found, 2 when the hero is
// connected with releaseonce set, 3 when connected without it. The field of view is the slider's
// multiplier times a base of 75 for placement 2 and 60 for the others: 1.2 gives 90 or 72 degrees.
void CMManager::applyCamera() {
  const store::Store& s = prefs(*this);
  auto* rig = scene().findSingleton<FollowTarget>();
  render::Camera* camera = render::Camera::main(scene());
  const float fov = w_.fov->value();
  int placement = 1;
  if (GameObject* man = scene().find("ManRag2")) {
    Transform* body = man->transform().child(1);
    if (auto* r = body ? body->gameObject().getComponent<render::MeshRenderer>() : nullptr) {
      r->material().color = opaque(cm::readColor(s, 4));
      r->setEnabled(key::cmShow1.read(s) > 0);
    }
    auto* hero = man->getComponent<ManSc>();
    if (hero && hero->connected) {
      placement = hero->releaseonce ? 2 : 3;
      if (camera) {
        camera->fieldOfView = fov * (placement == 2 ? 75 : 60);
        // Whatever was moving the camera would carry it off the placement.
        tweens(*this).killAttached(camera->gameObject());
      }
    }
  }
  // The connected cases have set their own angle above, so this covers just placement 1, where the
  // camera's tweens are left running.
  if (placement == 1 && camera) camera->fieldOfView = fov * 60;
  const CameraPlacement p = cameraPlacement(s, placement);
  if (rig) {
    rig->offset = p.offset;
    rig->transform().setEulerAngles(p.euler);
  }
}

}  // namespace cf::game
