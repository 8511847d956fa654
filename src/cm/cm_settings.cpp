// Loading the panel's widgets from the progress store and saving them back.
#include <string>

#include "cm/cm_manager.h"
#include "flow/services.h"
#include "platform/core/format.h"

namespace cf::game {

namespace {

using cm::kColorSlots;
using cm::kHideSwitches;

constexpr char kLetters[6] = {'x', 'y', 'z', 'a', 'b', 'g'};
// The panel's placement defaults: aiming, then swinging and flying alike.
constexpr float kPlacement1[6] = {0, 5.786f, 2.5167f, 75, 180, 0};
constexpr float kPlacement23[6] = {0, 5, -5, 45, 0, 0};

std::string placementKey(int placement, int i) { return "cam" + std::to_string(placement) + kLetters[i]; }
const float* placementDefaults(int placement) { return placement == 1 ? kPlacement1 : kPlacement23; }
std::string hideKey(int k) { return "CM_Hide_" + std::to_string(k); }

void showColor(ui::InputField& field, const Color& c) {
  field.setTextWithoutNotify(colorToHex(c));
  if (ui::Image* image = cm::fieldImage(field)) image->setColor(c);
}

void setSwitch(ui::Scrollbar& sw, int value) { sw.setValueWithoutNotify(static_cast<float>(value)); }

}  // namespace

void CMManager::GetValues() {
  if (!hasPanel_) return;
  const store::Store& s = prefs(*this);
  // 1. to 3.
  w_.sideDistance->setValueWithoutNotify(s.getFloat("CM_camdistance2", 15));
  setSwitch(*w_.side, s.getInt("CM_side", 0));
  w_.level->setTextWithoutNotify(std::to_string(s.getInt("level", 1)));
  w_.world->setTextWithoutNotify(std::to_string(s.getInt("nextterr", 1)));
  w_.fov->setValueWithoutNotify(s.getFloat("CM_FOV", 1));
  setSwitch(*w_.showHero, s.getInt("CM_Show_1", 1));
  setSwitch(*w_.showMinions, s.getInt("CM_Show_2", 1));
  // 4. and 5. Interface switches, then the colours.
  for (int k = 0; k < kHideSwitches; ++k) setSwitch(*w_.hide[k], s.getInt(hideKey(k), 1));
  for (int slot = 1; slot <= kColorSlots; ++slot)
    showColor(*w_.colors[slot - 1], cm::readColor(s, slot, cm::panelColorDefaults()[slot - 1]));
  // 6. and 7.
  setSwitch(*w_.tracking, s.getInt("CM_track", 0));
  setSwitch(*w_.arm, s.getInt("CM_arm", 0));
  setSwitch(*w_.trails, s.getInt("CM_trail", 1));
  for (int p = 1; p <= 3; ++p) {
    for (int i = 0; i < 6; ++i)
      w_.placements[p - 1][i]->setValueWithoutNotify(s.getFloat(placementKey(p, i), placementDefaults(p)[i]));
    if (p == 1) w_.reticleScale->setValueWithoutNotify(s.getFloat("CM_camdistance", 1));
  }
}

void CMManager::UpdateUI2() {
  if (!hasPanel_) return;
  store::Store& s = prefs(*this);
  // 1. and 2.
  s.setInt("CM_side", cm::switchValue(w_.side->value()));
  s.setFloat("CM_FOV", w_.fov->value());
  s.setInt("CM_Show_1", cm::switchValue(w_.showHero->value()));
  s.setInt("CM_Show_2", cm::switchValue(w_.showMinions->value()));
  for (int k = 0; k < kHideSwitches; ++k) s.setInt(hideKey(k), cm::switchValue(w_.hide[k]->value()));
  // 3. A colour is kept only when its text parses, and then the field's image
  // shows it. A text that still shows the stored colour keeps the stored value
  // as it is: eight hex digits hold less than the floats, and an untouched
  // field must not wear the colour down.
  for (int slot = 1; slot <= kColorSlots; ++slot) {
    ui::InputField& field = *w_.colors[slot - 1];
    const std::optional<Color> typed = cm::fieldColor(field.text());
    if (!typed) continue;
    const Color stored = cm::readColor(s, slot, cm::panelColorDefaults()[slot - 1]);
    const Color kept = colorToHex(*typed) == colorToHex(stored) ? stored : *typed;
    cm::writeColor(s, slot, kept);
    if (ui::Image* image = cm::fieldImage(field)) image->setColor(kept);
  }
  // 4. and 5.
  s.setInt("CM_track", cm::switchValue(w_.tracking->value()));
  s.setInt("CM_arm", cm::switchValue(w_.arm->value()));
  s.setInt("CM_trail", cm::switchValue(w_.trails->value()));
  for (int p = 1; p <= 3; ++p) {
    for (int i = 0; i < 6; ++i) s.setFloat(placementKey(p, i), w_.placements[p - 1][i]->value());
    if (p == 1) s.setFloat("CM_camdistance", w_.reticleScale->value());
  }
  s.setFloat("CM_camdistance2", w_.sideDistance->value());
  // 6.
  ApplyUI();
}

void CMManager::Default() {
  store::Store& s = prefs(*this);
  for (int p = 1; p <= 3; ++p)
    for (int i = 0; i < 6; ++i) s.setFloat(placementKey(p, i), placementDefaults(p)[i]);
  GetValues();
  UpdateUI();
}

}  // namespace cf::game
