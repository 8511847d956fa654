// The panel's service buttons: jump to a level and world, reset the upgrades,
// fill the wallet, and the cohort debug menu.
#include "cm/cm_manager.h"
#include "flow/game_manager.h"
#include "kit/progress_keys.h"
#include "kit/services.h"
#include "platform/core/scene.h"
#include "ui/ui_manager.h"

namespace cf::game {

void CMManager::Go() {
  if (!hasPanel_) return;
  store::Store& s = prefs(*this);
  // A text that is not a whole number stops here: a bad world changes
  // nothing, a bad level (or one below 1) keeps the new world and stays.
  const std::optional<int> world = cm::worldFromText(w_.world->text());
  if (!world) return;
  key::nextterr.write(s, *world);
  const std::optional<int> level = cm::levelFromText(w_.level->text());
  if (!level) return;
  key::level.write(s, *level);
  this->world().loadScene(0);
}

void CMManager::ResetUpgrades() {
  if (auto* gm = scene().findSingleton<GameManager>(true))
    for (const std::string& name : gm->StorePrefs) key::upgrade(name).write(prefs(*this), 1);
  world().loadScene(0);
}

void CMManager::AddMoney() {
  if (auto* ui = scene().findSingleton<UIManager>(true)) ui->Secret();
}

void CMManager::Cohorter() {
  Close();
  if (auto* ui = scene().findSingleton<UIManager>(true)) ui->GetCohorts();
}

}  // namespace cf::game
