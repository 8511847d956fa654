// The rewarded offers a main minion makes: a golden trampoline during a long
// fall, and triple winnings after its water landing.
#include "kit/services.h"
#include "flow/ui_access.h"
#include "minions/minion_sc.h"
#include "platform/core/scene.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/image.h"
#include "ui/money_increaser.h"
#include "ui/score_sc.h"
#include "ui/ui_manager.h"
#include "kit/progress_keys.h"

namespace cf::game {

void MinionSc::addOfferMethods(MethodTable<MinionSc>& table) {
  table.add("CreateTimer", &MinionSc::CreateTimer).add("CreateTimer2", &MinionSc::CreateTimer2).add("RV_Price", &MinionSc::RV_Price);
}

// The offer is held back until four attempts are stored and the run has passed a quarter of the
// stored high score: with 200 stored, 50 is enough. Without a scoreSc the distance test is
// skipped.
void MinionSc::CreateTimer(float timevalue) {
  store::Store& s = prefs(*this);
  if (key::attempts.read(s) < 4) return;
  auto* score = scene().findSingleton<scoreSc>();
  if (score && score->furthest < key::levelHighscore.read(s) * 0.25f) return;
  auto* ui = scene().findSingleton<UIManager>();
  if (!ui || !ui->RV_2) return;
  GameObject& offer = scene().instantiate(*ui->RV_2, &sceneObject(*this, "CanvasMain").transform());
  Transform* timer = offer.transform().find("Timer");
  auto* fill = timer ? timer->gameObject().getComponent<ui::Image>() : nullptr;
  if (!fill) return;
  // Any tween already on this image is dropped, so that the countdown alone drives its fill.
  tweens(*this).kill(*fill);
  // The callback keeps a Ref and tests it, since the button may be destroyed before the countdown
  // ends.
  Ref<GameObject> button(offer);
  tween::fillAmount(tweens(*this), *fill, 0, timevalue).onComplete([button] {
    if (button) button->scene().destroy(*button);
  });
}

void MinionSc::CreateTimer2() { CreateTimer(5); }

// Changes the label only. The goal loses its fraction before it is tripled, so 10.9 shows as 30,
// not 32.
void MinionSc::RV_Price() {
  if (!TT) return;
  GameObject* total = scene().find("TotalWon");
  auto* counter = total ? total->getComponent<MoneyIncreaser>() : nullptr;
  Transform* value = TT->find("Value");
  if (!counter || !value) return;
  setText(value->gameObject(), std::to_string(static_cast<int>(counter->goal) * 3));
}

}  // namespace cf::game
