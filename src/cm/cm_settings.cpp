// Loading the panel's widgets from the progress store and saving them back.
#include <string>

#include "cm/cm_manager.h"
#include "kit/progress_keys.h"
#include "kit/services.h"
#include "platform/core/format.h"

namespace cf::game {

namespace {

using cm::kColorSlots;
using cm::kHideSwitches;

void showColor(ui::InputField& field, const Color& c) {
  field.setTextWithoutNotify(colorToHex(c));
  if (ui::Image* image = cm::fieldImage(field)) image->setColor(c);
}

void setSwitch(ui::Scrollbar& sw, const IntKey& k, const store::Store& s) {
  sw.setValueWithoutNotify(static_cast<float>(k.read(s)));
}
void saveSwitch(const ui::Scrollbar& sw, const IntKey& k, store::Store& s) { k.write(s, cm::switchValue(sw.value())); }

}  // namespace

void CMManager::GetValues() {
  if (!hasPanel_) return;
  const store::Store& s = prefs(*this);
  // The panel shows the stored values.
  w_.sideDistance->setValueWithoutNotify(key::cmCamdistance2.read(s));
  setSwitch(*w_.side, key::cmSide, s);
  w_.level->setTextWithoutNotify(std::to_string(key::level.read(s)));
  w_.world->setTextWithoutNotify(std::to_string(key::nextterr.read(s)));
  w_.fov->setValueWithoutNotify(key::cmFov.read(s));
  setSwitch(*w_.showHero, key::cmShow1, s);
  setSwitch(*w_.showMinions, key::cmShow2, s);
  // Interface switches, then the colours.
  for (int k = 0; k < kHideSwitches; ++k) setSwitch(*w_.hide[k], key::cmHide[k], s);
  for (int slot = 1; slot <= kColorSlots; ++slot) showColor(*w_.colors[slot - 1], cm::readColor(s, slot));
  // Placement 3 reads the panel's own defaults, not placement 2.
  setSwitch(*w_.tracking, key::cmTrack, s);
  setSwitch(*w_.arm, key::cmArm, s);
  setSwitch(*w_.trails, key::cmTrail, s);
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < 6; ++i) w_.placements[p][i]->setValueWithoutNotify(key::camera[p][i].read(s));
    if (p == 0) w_.reticleScale->setValueWithoutNotify(key::cmCamdistance.read(s));
  }
}

void CMManager::UpdateUI2() {
  if (!hasPanel_) return;
  store::Store& s = prefs(*this);
  // The switches and the field of view are saved.
  saveSwitch(*w_.side, key::cmSide, s);
  key::cmFov.write(s, w_.fov->value());
  saveSwitch(*w_.showHero, key::cmShow1, s);
  saveSwitch(*w_.showMinions, key::cmShow2, s);
  for (int k = 0; k < kHideSwitches; ++k) saveSwitch(*w_.hide[k], key::cmHide[k], s);
  // A colour is kept only when its text parses, and then the field's image
  // shows it. A text that still shows the stored colour keeps the stored value
  // as it is: eight hex digits hold less than the floats, and an untouched
  // field must not wear the colour down.
  for (int slot = 1; slot <= kColorSlots; ++slot) {
    ui::InputField& field = *w_.colors[slot - 1];
    const std::optional<Color> typed = cm::fieldColor(field.text());
    if (!typed) continue;
    const Color stored = cm::readColor(s, slot);
    const Color kept = colorToHex(*typed) == colorToHex(stored) ? stored : *typed;
    cm::writeColor(s, slot, kept);
    if (ui::Image* image = cm::fieldImage(field)) image->setColor(kept);
  }
  // The play switches and the three camera placements are saved.
  saveSwitch(*w_.tracking, key::cmTrack, s);
  saveSwitch(*w_.arm, key::cmArm, s);
  saveSwitch(*w_.trails, key::cmTrail, s);
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < 6; ++i) key::camera[p][i].write(s, w_.placements[p][i]->value());
    if (p == 0) key::cmCamdistance.write(s, w_.reticleScale->value());
  }
  key::cmCamdistance2.write(s, w_.sideDistance->value());
  // Saved values take effect.
  ApplyUI();
}

void CMManager::Default() {
  store::Store& s = prefs(*this);
  for (const auto& placement : key::camera)
    for (const FloatKey& k : placement) k.write(s, k.def);
  GetValues();
  UpdateUI();
}

}  // namespace cf::game
