/*
 * Runs the panel's life cycle, its paging and the delayed save. awake takes the flags from the
 * store and finds the widgets, and start fills those widgets and schedules the first save. Later
 * changes take the same path: UpdateUI starts a routine that waits for the end of the frame, then
 * UpdateUI2 writes the widgets to the store and applies them. hasPanel_, set in awake, guards the
 * steps that touch widgets, so a scene with a bare opener passes through them untouched.
 */
#include "cm/cm_manager.h"

#include "kit/progress_keys.h"
#include "kit/services.h"
#include "platform/core/scene.h"

namespace cf::game {

// The table is built on the first call and shared by all instances; a method called by name has to
// be listed here.
const MethodTable<CMManager>& CMManager::methods() {
  static const MethodTable<CMManager> table = MethodTable<CMManager>()
                                                  .add("GetValues", &CMManager::GetValues)
                                                  .add("UpdateUI", &CMManager::UpdateUI)
                                                  .add("UpdateUI2", &CMManager::UpdateUI2)
                                                  .add("ApplyUI", &CMManager::ApplyUI)
                                                  .add("Default", &CMManager::Default)
                                                  .add("Open", &CMManager::Open)
                                                  .add("Close", &CMManager::Close)
                                                  .add("Next", &CMManager::Next)
                                                  .add("Prev", &CMManager::Prev)
                                                  .add("SetAll", &CMManager::SetAll)
                                                  .add("ClickUI_Color", &CMManager::ClickUI_Color)
                                                  .add("ConfirmColor", &CMManager::ConfirmColor)
                                                  .add("RevertColor", &CMManager::RevertColor)
                                                  .add("Go", &CMManager::Go)
                                                  .add("ResetUpgrades", &CMManager::ResetUpgrades)
                                                  .add("AddMoney", &CMManager::AddMoney)
                                                  .add("Cohorter", &CMManager::Cohorter);
  return table;
}

void CMManager::awake() {
  if (GameObject* r = scene().find("CubeReticle")) reticle = r->transform();
  // An active opener means a CM build: no adverts, and the banner goes.
  Transform* opener = transform().find("CM");
  if (opener && opener->gameObject().activeSelf()) {
    allowads = false;
    publisher(*this).hideBanner();
  }
  // What the first frame sees, before the panel applies its values.
  const store::Store& s = prefs(*this);
  sideview = key::cmSide.read(s) == 1;
  armfix = key::cmArm.read(s) == 1;
  trailon = key::cmTrail.read(s) == 1;
  // Has to be settled here, because start and the button handlers rely on it before they
  // dereference a widget.
  hasPanel_ = w_.find(gameObject());
}

void CMManager::start() {
  if (!hasPanel_) return;
  // Loading comes before the save is scheduled; the other way round the save could store the
  // widgets' scene values over the player's settings.
  GetValues();
  startRoutine(saveAfterFrame());
}

Routine CMManager::saveAfterFrame() {
  co_await endOfFrame();
  UpdateUI2();
}

void CMManager::UpdateUI() {
  if (hasPanel_) startRoutine(saveAfterFrame());
}

// A time scale of 0 halts everything that runs on scaled time while the panel is open; Close sets
// it back to 1.
void CMManager::Open() {
  world().time().timeScale = 0;
  if (w_.page1) w_.page1->setActive(true);
}

// Either page may be the open one, so both are closed. The pages are checked one by one because a
// bare opener has none.
void CMManager::Close() {
  world().time().timeScale = 1;
  if (w_.page1) w_.page1->setActive(false);
  if (w_.page2) w_.page2->setActive(false);
}

void CMManager::Next() {
  if (!hasPanel_) return;
  w_.page1->setActive(false);
  w_.page2->setActive(true);
}

void CMManager::Prev() {
  if (!hasPanel_) return;
  w_.page2->setActive(false);
  w_.page1->setActive(true);
}

void CMManager::SetAll() {
  if (hasPanel_) startRoutine(setAllRoutine());
}

Routine CMManager::setAllRoutine() {
  // Switch 0 is the master. Its position is rounded first, so 0.8 sets all thirteen switches,
  // itself included, to 1.
  const float all = static_cast<float>(cm::switchValue(w_.hide[0]->value()));
  // Set without notifying, so the switches' own change handlers don't each start a save.
  for (auto& sw : w_.hide) sw->setValueWithoutNotify(all);
  co_await endOfFrame();
  // UpdateUI waits for the end of a frame again before it saves, so the save comes after a second
  // wait.
  UpdateUI();
}

}  // namespace cf::game
