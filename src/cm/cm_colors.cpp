// The colour buttons and the colour picker's confirm and revert.
#include "cm/cm_manager.h"
#include "kit/services.h"
#include "platform/colorpicker/color_picker.h"

namespace cf::game {

namespace {

colorpicker::ColorPicker* pickerOf(const Transform& panel) {
  Transform* t = panel.find("ColorPicker");
  return t ? t->gameObject().getComponent<colorpicker::ColorPicker>() : nullptr;
}

}  // namespace

// The index counts from 0 and the stored slots from 1, so 3 opens slot 4. UIpick remembers the
// index for ConfirmColor and RevertColor, which take no argument.
void CMManager::ClickUI_Color(int ind) {
  if (ind < 0 || ind >= cm::kColorSlots) return;
  auto* picker = pickerOf(transform());
  if (!picker) return;
  UIpick = ind;
  picker->gameObject().setActive(true);
  picker->setup();
  picker->setColor(cm::readColor(prefs(*this), ind + 1, Color(0, 0, 0, 0)));
}

void CMManager::ConfirmColor() {
  auto* picker = pickerOf(transform());
  if (!picker) return;
  picker->setCompare(picker->color());
  keepColor(UIpick + 1, picker->color());
}

void CMManager::RevertColor() {
  if (auto* picker = pickerOf(transform())) keepColor(UIpick + 1, picker->currentColor());
}

// The order matters: the save started by UpdateUI reads the colour back from the field's text, so
// GetValues must first put the new colour there. Otherwise the old text would overwrite what was
// just written.
void CMManager::keepColor(int slot, const Color& c) {
  if (slot < 1 || slot > cm::kColorSlots) return;
  cm::writeColor(prefs(*this), slot, c);
  GetValues();
  UpdateUI();
  if (auto* picker = pickerOf(transform())) picker->gameObject().setActive(false);
}

}  // namespace cf::game
