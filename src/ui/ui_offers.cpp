// The rewarded-video offers: a free upgrade on an item the player cannot
// afford, a golden trampoline under the flyer, triple winnings.
#include <vector>

#include "flow/game_manager.h"
#include "kit/services.h"
#include "flow/ui_access.h"
#include "hero/follow_target.h"
#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"
#include "ui/money_increaser.h"
#include "ui/rv_script.h"
#include "ui/ui_manager.h"
#include "kit/progress_keys.h"

namespace cf::game {

// Adds at most one RV_1 copy per call, under a store item, and leaves the scene unchanged when a
// condition fails.
void UIManager::CreateRV_1() {
  store::Store& s = prefs(*this);
  auto* gm = gameObject().getComponent<GameManager>();
  // Sometimes, when a video is ready and adverts run.
  const int money = key::money.read(s);
  const float u = world().random().value();
  // If u is uniform between 0 and 1, about one call in eight gets past the first test.
  if (!(u < 0.125f) || !publisher(*this).isRewardedVideoAvailable() || !adsAllowed(*this)) return;
  if (!gm || !gm->storePanel || !RV_1) return;
  // Items shown long enough whose price the player cannot pay.
  const int attempts = key::attempts.read(s);
  std::vector<int> candidates;
  // Attempts open the items in order, one for every three: 4 attempts look at item 0 only, 9 at
  // items 0 to 2, and from 18 on all six are looked at, if the panel has that many.
  for (int i = 0; i < 6 && i < attempts / 3 && i < gm->storePanel->childCount(); ++i) {
    Transform* text = gm->storePanel->child(i)->find("Button/Text");
    if (!text) continue;
    const std::string shown = getText(text->gameObject());
    if (shown.empty()) continue;
    // Text that does not parse as a number gives no price, so that item is passed over. A price
    // equal to the money held counts as affordable.
    const auto price = parseInt(shown);
    if (price && money < *price) candidates.push_back(i);
  }
  // At exactly 3 attempts item 0 can already be a candidate, yet the offer is still held back
  // until the fourth.
  if (candidates.empty() || attempts < 4) return;
  // One of them gets the offer.
  const int pick = candidates[world().random().range(0, static_cast<int>(candidates.size()))];
  GameObject& offer = scene().instantiate(*RV_1, gm->storePanel->child(pick));
  if (auto* script = offer.getComponent<RVScript>()) script->index = pick;
  ui::rectOf(offer).setAnchoredPosition({0, 60});
}

void UIManager::ClickRV_1(int index) {
  // The video reports nothing but success or failure, so the chosen item waits in this member
  // until RV_Callback_1 reads it.
  RVupgradechoice = index;
  // The result comes through a callback, which tests this reference first and drops the result if
  // the manager no longer exists.
  Ref<UIManager> self(this);
  publisher(*this).showRewardedVideo([self](bool success) {
    if (self) self->RV_Callback_1(success);
  });
}

void UIManager::RV_Callback_1(bool success) {
  if (!success) return;
  if (auto* gm = gameObject().getComponent<GameManager>()) gm->ClickStoreFree(RVupgradechoice);
}

void UIManager::ClickRV_2() {
  // Game time stands still during the video; RV_Callback_2 sets it going again.
  world().time().timeScale = 0;
  Ref<UIManager> self(this);
  publisher(*this).showRewardedVideo([self](bool success) {
    if (self) self->RV_Callback_2(success);
  });
}

void UIManager::RV_Callback_2(bool success) {
  // Time restarts before success is tested, otherwise a failed video would leave the game frozen.
  world().time().timeScale = 1;
  if (!success) return;
  auto* rig = scene().findSingleton<FollowTarget>(true);
  if (!rig || !rig->target || !trampolineG) return;
  Transform& flyer = *rig->target;
  GameObject& golden = scene().instantiate(*trampolineG, flyer.position(), Quat(1, 0, 0, 0));
  tween::moveY(tweens(*this), golden.transform(), -35, 0.001f);
  // The trampoline goes to y -35 almost at once and the flyer's parent to y -33 in 0.1 s, so the
  // flyer arrives 2 units above it.
  if (Transform* body = flyer.parent()) tween::moveY(tweens(*this), *body, -33, 0.1f);
}

void UIManager::ClickRV_3() {
  world().time().timeScale = 0;
  Ref<UIManager> self(this);
  publisher(*this).showRewardedVideo([self](bool success) {
    if (self) self->RV_Callback_3(success);
  });
}

void UIManager::RV_Callback_3(bool success) {
  world().time().timeScale = 1;
  if (!success) return;
  GameObject* total = scene().find("TotalWon");
  // A goal of 200 becomes 600. Without a counter the tripling is skipped, but the collect action
  // below still runs.
  if (auto* counter = total ? total->getComponent<MoneyIncreaser>() : nullptr) counter->goal *= 3;
  // The collect action, as the collect button calls it.
  if (auto* gm = gameObject().getComponent<GameManager>()) gm->call("Money");
}

}  // namespace cf::game
