// The upgrade store and the money counter.
#include <algorithm>

#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "flow/rules.h"
#include "kit/services.h"
#include "flow/ui_access.h"
#include "hero/man_sc.h"
#include "platform/audio/audio_source.h"
#include "platform/core/format.h"
#include "platform/haptics/haptics.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/money_increaser.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// An item beyond the key list reads as level 1. Negative items are not handled here, so callers
// must rule them out first.
int itemLevel(const store::Store& s, const std::vector<std::string>& keys, int item) {
  return item < static_cast<int>(keys.size()) ? key::upgrade(keys[item]).read(s) : 1;
}

ui::Image* firstImage(Transform& t) {
  if (t.childCount() == 0) return nullptr;
  return t.child(0)->gameObject().getComponent<ui::Image>();
}

// The buy button of an item: interactable, image full or faded, white or grey.
void paintBuyButton(tween::Tweens& tw, GameObject& button, bool available) {
  if (auto* b = button.getComponent<ui::Button>()) b->setInteractable(available);
  if (auto* img = firstImage(button.transform())) {
    tween::alpha(tw, *img, available ? 1.0f : 0.5f, 0.5f);
    tween::color(tw, *img, available ? Color::white() : kGrey, 0.25f);
  }
}

}  // namespace

// Needs an entry in both price tables; an item outside either one costs 0. The price is worked out
// from the saved level on each call, so it follows an upgrade without any cached value to refresh.
int GameManager::itemPrice(int item) const {
  if (item < 0 || item >= static_cast<int>(StoreV1.size()) || item >= static_cast<int>(StoreV2.size())) return 0;
  return rules::storePrice(StoreV1[item], StoreV2[item], itemLevel(prefs(*this), StorePrefs, item));
}

// Each factor is rebuilt from the saved levels, not adjusted in place, so calling this repeatedly
// does not pile up the cohort bonuses below.
void GameManager::UpdateStoreValues() {
  const store::Store& s = prefs(*this);
  // Factors from the levels, by cohort.
  launchfactor = key::launchfactor.read(s) * 0.5f;
  flipfactor = static_cast<float>(key::flipfactor.read(s));
  boostfactor = static_cast<float>(key::boostfactor.read(s));
  connectedMax = key::connectedmax.read(s, inCohort(*this, cohort::kJetpack) ? 2 : 1);
  bonuscoins = key::bonuscoins.read(s);
  if (inCohort(*this, cohort::kJetpack)) {
    flipfactor += 2;
    boostfactor += 2;
  }
  // Has to come after the plain reads because it replaces their results: height alone sets the
  // launch factor and the connection limit. Height 7 gives a launch factor of 3.5 and, by integer
  // division, 7 / 5 + 1 = 2 connections; the next one comes at height 10.
  if (inCohort(*this, cohort::kEnhanced)) {
    const int h = key::height.read(s);
    boostfactor = flipfactor;
    launchfactor = h * 0.5f;
    connectedMax = h / 5 + 1;
  }
  // The rig's height and the affordability badges follow the new values.
  Setup();
  refreshBadges();
}

// Called after anything that changes the balance or the levels. Having exactly the price is enough
// to light a badge.
void GameManager::refreshBadges() {
  if (!storePanel) return;
  const int money = key::money.read(prefs(*this));
  for (int i = 0; i < 6 && i < storePanel->childCount(); ++i)
    if (Transform* noti = storePanel->child(i)->find("noti")) noti->gameObject().setActive(money >= itemPrice(i));
}

int GameManager::shownStoreItems(int attempts) const { return rules::visibleStoreItems(attempts, adsAllowed(*this)); }

// The caller must have checked storePanel, as bringInterfaceBack does. The height grows by 300 for
// every two attempts up to six items: 5 attempts give 2 * 300 = 600, and from 12 attempts on it
// stays at 1800.
void GameManager::sizeStoreList(int attempts) {
  if (!inCohort(*this, cohort::kUpgradesUI)) return;
  if (auto* rect = storePanel->gameObject().getComponent<ui::RectTransform>())
    tween::sizeDelta(tweens(*this), *rect, Vec2(360, std::min(6, attempts / 2) * 300), 0.1f);
}

// Repaints the items from the saved levels and balance, then recomputes the factors. Pips are
// turned green but not back; the drop to level 1 in TryAgain is followed by a scene load instead
// of a repaint.
void GameManager::SetupStore() {
  if (!storePanel) return;
  const store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  const int money = key::money.read(s);
  for (int i = 0; i < 6 && i < storePanel->childCount(); ++i) {
    Transform& item = *storePanel->child(i);
    const int n = itemLevel(s, StorePrefs, i);
    // Pips up to the level go green.
    if (Transform* filler = item.find("Filler"))
      for (int j = 0; j < 18 && j < filler->childCount() && j < n; ++j)
        if (auto* pip = filler->child(j)->gameObject().getComponent<ui::Image>()) pip->setColor({0, 1, 0, 1});
    // Price and affordability.
    GameObject& button = childObject(item.gameObject(), "Button");
    // This text is more than display: buy() parses it back to learn what to charge. A change of
    // format must stay readable for parseInt.
    const int price = itemPrice(i);
    setText(childObject(button, "Text"), formatGeneral(static_cast<float>(price)));
    paintBuyButton(tw, button, money >= price);
    // Nothing more to buy at the top level.
    if (n >= rules::storeMaxLevel(i)) {
      setText(childObject(button, "Text"), "");
      paintBuyButton(tw, button, false);
      if (Transform* noti = item.find("noti"))
        if (auto* img = noti->gameObject().getComponentInChildren<ui::Image>(true)) img->setEnabled(false);
    }
  }
  if (storePanel->childCount() > 5)
    if (Transform* mul = storePanel->child(5)->find("mulText"))
      setText(mul->gameObject(), "x" + std::to_string(itemLevel(s, StorePrefs, 5)));
  UpdateStoreValues();
}

// Shared by paid and free upgrades. A paid one charges the wallet, plays the sound and flushes the
// store; a free one just raises the level, and both then refresh prices and factors.
void GameManager::buy(int ind, bool paid) {
  // Debounce.
  if (!canbuy) return;
  // Closed before any other check, so a tap that ends up buying nothing also holds off the next
  // one for 0.15 seconds.
  canbuy = false;
  invoke("buytimer", 0.15f);
  store::Store& s = prefs(*this);
  int price = 0;
  if (paid) {
    buzz(*this, haptics::Impact::Light);
    // The price shown is the price paid; an unreadable one buys nothing.
    if (!storePanel || ind < 0 || ind >= storePanel->childCount()) return;
    auto shown = parseInt(getText(childObject(childObject(storePanel->child(ind)->gameObject(), "Button"), "Text")));
    if (!shown) return;
    price = *shown;
  }
  // The panel check above covers the paid path alone. This one guards the key list for both paths,
  // and nothing has been changed yet when it returns.
  if (ind < 0 || ind >= static_cast<int>(StorePrefs.size())) return;
  // The item's level goes up; a paid one takes its price from the wallet and is saved at once.
  key::upgrade(StorePrefs[ind]).add(s, 1);
  if (paid) {
    key::money.add(s, -static_cast<std::int64_t>(price));
    s.flush();
    playOneShot(*this, kaching);
    if (MoneyInd) {
      setText(*MoneyInd, std::to_string(key::money.read(s)));
      if (auto* counter = MoneyInd->getComponent<MoneyIncreaser>()) {
        // The counter starts one below the new balance so it does not run through the whole
        // difference: 500 minus 120 sets the goal to 380 and the current value to 379.
        counter->goal = static_cast<float>(key::money.read(s));
        counter->curr = counter->goal - 1;
      }
    }
  }
  // Prices and factors follow the new level; a height upgrade moves the hero.
  UpdateStoreValues();
  SetupStore();
  if (ind == 0) ClickHeight();
}

void GameManager::ClickStore(int ind) { buy(ind, true); }

void GameManager::ClickStoreFree(int ind) { buy(ind, false); }

// Reached by name through the invoke in buy(), so the string there and this method have to be
// renamed together.
void GameManager::buytimer() { canbuy = true; }

// Does nothing while no attempt object exists. Otherwise the hero adjusts its rope to the height
// just bought.
void GameManager::ClickHeight() {
  if (!newpar) return;
  if (auto* hero = newpar->getComponentInChildren<ManSc>()) hero->UpdateRope();
}

// instore records whether the panel is open, and bringInterfaceBack sets it when it opens the
// panel itself, so the next call here closes it. Opening repaints the items, as the balance may
// have changed while the panel was closed.
void GameManager::ShowStore() {
  if (!storePanel) return;
  if (instore) {
    storePanel->gameObject().setActive(false);
  } else {
    storePanel->gameObject().setActive(true);
    SetupStore();
  }
  instore = !instore;
}

void GameManager::SwitchAudio() {
  store::Store& s = prefs(*this);
  // Flips between 0 and 1, which holds as long as the saved value is one of the two. ShowMoney
  // then applies the new setting to the icon and the sounds.
  key::sfx.write(s, 1 - static_cast<std::int64_t>(key::sfx.read(s)));
  ShowMoney();
}

// Brings what depends on the balance, the best distance and the sound setting in line with the
// store. It changes no saved value, so it can be called after any of them changes.
void GameManager::ShowMoney() {
  store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  // The counter counts to the balance (not from 0 right after a load).
  if (MoneyInd)
    if (auto* counter = MoneyInd->getComponent<MoneyIncreaser>()) {
      counter->goal = static_cast<float>(key::money.read(s));
      // Within the first second after a load the counter starts one below the balance; later calls
      // let it count on from where it stands.
      if (clock(*this).timeSinceLevelLoad < 1) counter->curr = static_cast<float>(key::money.read(s) - 1);
    }
  // The best distance marker.
  if (GameObject* best = scene().find("HighScoreCube"))
    tween::moveZ(tw, best->transform(), zFromFeet(key::highscore.read(s)), 1);
  // Sound on or off.
  const float v = soundOn(*this) ? 1.0f : 0.0f;
  // The icon's image is shown while sound is on.
  if (MainCanvas)
    if (Transform* volume = MainCanvas->transform().find("Volume"); volume && volume->childCount() > 0)
      if (auto* img = volume->child(0)->gameObject().getComponent<ui::Image>()) img->setEnabled(v == 1);
  if (newpar)
    if (auto* hero = newpar->getComponentInChildren<ManSc>())
      if (auto* src = hero->gameObject().getComponent<audio::AudioSource>(); src && src->enabled())
        tween::volume(tw, *src, v, 0.1f);
  // Muting fades the volume and leaves the source enabled, so playIfEnabled still plays it, at
  // volume 0.
  if (GameObject* points = scene().find("Points"))
    if (auto* src = points->getComponent<audio::AudioSource>(); src && src->enabled()) tween::volume(tw, *src, v, 0.1f);
  // Badges of what the balance can buy.
  refreshBadges();
}

}  // namespace cf::game
