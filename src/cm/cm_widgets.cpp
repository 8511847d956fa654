/*
 * Binds the panel's widgets to typed references by walking fixed names and child positions under
 * the two pages. PanelWidgets::find first makes sure both pages exist, then fills the fields group
 * by group through childAt and widget. Since many steps go by child index, reordering objects in
 * the scene changes which widget a field gets.
 */
#include "cm/cm_widgets.h"

#include <cassert>
#include <cstdio>

#include "kit/services.h"

namespace cf::game::cm {

namespace {

// A missing child is asked for by a made-up name, such as "#2" for index 2, so it ends in the same
// lookup as a missing named object.
GameObject& childAt(GameObject& parent, int index) {
  Transform* t = parent.transform().child(index);
  return t ? t->gameObject() : childObject(parent, "#" + std::to_string(index));
}

template <class T>
Ref<T> widget(GameObject& object) {
  T* w = object.getComponent<T>();
  // Printed before the assert because assert compiles to nothing under NDEBUG, where this line is
  // the remaining sign of the missing widget.
  if (!w) std::fprintf(stderr, "scene contract broken: \"%s\" has no widget of its kind\n", object.name().c_str());
  assert(w && "scene contract broken: a CM panel widget is missing");
  return Ref<T>(w);
}

}  // namespace

bool PanelWidgets::find(GameObject& panel) {
  Transform* p1 = panel.transform().find("CMPanel");
  Transform* p2 = panel.transform().find("CMPanel2");
  // Checked before any field is written, so a false result leaves the struct as it was.
  if (!p1 || !p2) return false;
  GameObject& one = p1->gameObject();
  GameObject& two = p2->gameObject();
  page1 = one;
  page2 = two;

  // The order is part of the contract: loading and saving pair placements[p][i] with the stored
  // camera key of the same indices.
  static const char* kAxes[6] = {"Cam1x", "Cam1y", "Cam1z", "Cam1a", "Cam1b", "Cam1g"};
  static const char* kGroups[3] = {"Camera", "Camera2", "Camera3"};
  for (int p = 0; p < 3; ++p) {
    GameObject& group = childObject(two, kGroups[p]);
    for (int i = 0; i < 6; ++i)
      placements[p][i] = widget<ui::Slider>(childObject(childObject(group, kAxes[i]), "Slider"));
  }
  GameObject& camera3 = childObject(two, "Camera3");
  reticleScale = widget<ui::Slider>(childObject(camera3, "Cam1d/Slider"));
  sideDistance = widget<ui::Slider>(childObject(camera3, "Cam1d2/Slider"));
  side = widget<ui::Scrollbar>(childAt(childObject(camera3, "lock"), 0));

  GameObject& other1 = childObject(one, "Other");
  // The slider is the second child here, while the level and world fields below are the first of
  // theirs.
  fov = widget<ui::Slider>(childAt(childObject(other1, "CamFOV"), 1));
  level = widget<ui::InputField>(childAt(childObject(other1, "level"), 0));
  world = widget<ui::InputField>(childAt(childObject(other1, "world"), 0));

  GameObject& minion = childObject(one, "Minion");
  // Row 0 of this group is the hero and row 1 the minions; in each, child 0 is the colour field
  // and child 2 the visibility switch.
  showHero = widget<ui::Scrollbar>(childAt(childAt(minion, 0), 2));
  showMinions = widget<ui::Scrollbar>(childAt(childAt(minion, 1), 2));
  colors[3] = widget<ui::InputField>(childAt(childAt(minion, 0), 0));
  colors[4] = widget<ui::InputField>(childAt(childAt(minion, 1), 0));

  GameObject& hideGroup = childObject(one, "Hide");
  // Switch k sits in child k + 1, so the group's first child is passed over and switch 12 is found
  // at index 13.
  for (int k = 0; k < kHideSwitches; ++k) hide[k] = widget<ui::Scrollbar>(childAt(childAt(hideGroup, k + 1), 0));
  GameObject& uiGroup = childObject(one, "UI");
  for (int i = 0; i < 3; ++i) colors[i] = widget<ui::InputField>(childAt(childAt(uiGroup, i), 0));

  GameObject& other2 = childObject(two, "Other");
  tracking = widget<ui::Scrollbar>(childAt(childObject(other2, "tracking"), 0));
  arm = widget<ui::Scrollbar>(childAt(childObject(other2, "arm"), 0));
  trails = widget<ui::Scrollbar>(childAt(childObject(other2, "trails"), 0));
  return true;
}

ui::Image* fieldImage(ui::InputField& field) { return field.gameObject().getComponent<ui::Image>(); }

}  // namespace cf::game::cm
