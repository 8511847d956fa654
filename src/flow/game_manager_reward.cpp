// The landing reward: the result panel, the coins, the collect action and the
// payout of the extra flyers still in the air.
#include <algorithm>
#include <functional>

#include "flow/game_manager.h"
#include "kit/services.h"
#include "kit/current_hero.h"
#include "flow/ui_access.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/audio/audio_source.h"
#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "platform/haptics/haptics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/stock_meshes.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/distsc.h"
#include "ui/money_increaser.h"
#include "ui/score_sc.h"
#include "world/landing_value.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

// Looks the effect up by name under the given transform; with no such child or no particle system
// on it, nothing plays.
void playBlast(Transform& under) {
  if (Transform* blast = under.find("MoneyCoinBlast"))
    if (auto* ps = blast->gameObject().getComponent<render::ParticleSystem>()) ps->play();
}

void playIfEnabled(GameObject* o) {
  if (!o) return;
  if (auto* src = o->getComponent<audio::AudioSource>(); src && src->enabled()) src->play();
}

// A null flyer counts as dead, so callers can pass the result of firstNot straight in. A flyer
// without a minion root, or whose root has no MinionSc, counts as alive and is paid.
bool flyerDead(Transform* flyer) {
  if (!flyer) return true;
  Transform* root = landing::minionRootOf(*flyer);
  auto* m = root ? root->gameObject().getComponent<MinionSc>() : nullptr;
  return m && m->dead;
}

// The floating label's text, on its text widget and on the 3D digits beside it.
void writeLabel(GameObject& label, const std::string& text) {
  setText(label, text);
  if (auto* r = label.getComponent<render::MeshRenderer>()) r->setMesh(render::textMesh(text));
}

// The flyer payout that follows the collect: up to two flyers besides the one
// the camera follows are paid their own distance, one after the other.
class FlyerPayout {
 public:
  // An instance lives for one step of the payout. The next step runs from a tween callback on a
  // new instance, so whatever must survive the pause (labels, flyers already used) travels in the
  // lambda's captures, not in fields.
  explicit FlyerPayout(GameManager& gm) : gm_(gm), rig_(gm.scene().findSingleton<FollowTarget>(true)) {}

  // After the collect's pause: the first flyer besides the followed one is paid.
  void first() {
    if (Transform* high = gm_.MainCanvas ? gm_.MainCanvas->transform().find("distpanel/highscore") : nullptr)
      high->gameObject().setActive(false);
    // Money() switched this flag on for the distance countdown; the payout switches it off before
    // any flyer is paid.
    if (auto* label = gm_.scene().findObjectOfType<distsc>()) label->decreasing = false;
    if (!rig_) return;
    auto& flyers = rig_->Flyers;
    // The lone flyer's distance was already covered by the collected reward, so there is no one
    // else to pay. With the goal reached and two or more flyers, neither branch below runs and the
    // attempt is not ended here: the button that Money() brought up leads on.
    if (flyers.size() == 1) return endAttempt();
    if (flyers.size() == 2 && !goalReached()) {
      // Picks whichever of the two the camera is not on. If there is none, next is null, flyerDead
      // reports it dead and the attempt ends before the dereference below.
      Transform* next = firstNot({rig_->target.get()}, 2);
      if (flyerDead(next)) return endAttempt();
      Ref<GameObject> label = pay(*next, 1);
      // The money is already in the wallet at this point; the pause just leaves the label on
      // screen before it is destroyed and the attempt ends. The label is held by Ref because it
      // may be gone by then.
      pause(0.5f, [label](FlyerPayout& p) {
        if (label) p.gm_.scene().destroy(*label);
        p.endAttempt();
      }, Ref<Transform>(next));
      // The camera moves to the flyer being paid. From here on the rig's target no longer tells
      // who was followed at landing.
      if (!goalReached()) rig_->target = next;
      return;
    }
    if (flyers.size() >= 3 && !goalReached()) {
      // Kept before the target changes below, because second() has to skip the flyer followed at
      // landing as well as the one paid here.
      Ref<Transform> followed = rig_->target;
      // Example with flyers A, B, C: following A pays B and then C; following B pays A and then C;
      // following C pays A and then B. The fallback to index 2 covers the case where neither of
      // the first two qualifies. At most two flyers are paid, however many are in the list.
      Transform* next = firstNot({followed.get()}, 2);
      if (!next) next = flyers[2].get();
      if (!next) return;
      // Decided before fill() so that a dead flyer earns nothing. It also ends the whole payout,
      // and the remaining flyer is not looked at.
      const bool dead = flyerDead(next);
      GameObject* label = floatingLabel(*next);
      if (dead) {
        if (label) {
          tweens(gm_).killAttached(*label);
          label->transform().setLocalScale(Vec3(0));
        }
        return endAttempt();
      }
      fill(label, *next);
      coin();
      Ref<Transform> nextRef(next);
      pause(0.5f, [followed, nextRef, l = Ref<GameObject>(label)](FlyerPayout& p) { p.second(followed.get(), nextRef.get(), l); }, nextRef);
      if (!goalReached()) rig_->target = next;
    }
  }

 private:
  // With three or more flyers, half a second later: the second paid flyer.
  void second(Transform* followed, Transform* next, Ref<GameObject> nextLabel) {
    if (nextLabel) gm_.scene().destroy(*nextLabel);
    // The list is read again after the pause and may have changed, and index 2 below needs three
    // entries.
    if (!rig_ || rig_->Flyers.size() < 3) return;
    // Skips both the flyer followed at landing and the one just paid, so no one is paid twice.
    // When those two fill the first two places, the third flyer is taken.
    Transform* last = firstNot({followed, next}, 2);
    if (!last) last = rig_->Flyers[2].get();
    if (flyerDead(last)) return endAttempt();
    if (!goalReached()) {
      Ref<GameObject> label = pay(*last, 2);
      pause(0.5f, [label](FlyerPayout& p) {
        p.endAttempt();
        if (label) p.gm_.scene().destroy(*label);
      }, Ref<Transform>(last));
      rig_->target = last;
    } else {
      endAttempt();
    }
  }

  // Reached means the level bar is full. Without a slider the goal counts as not reached.
  bool goalReached() const { return gm_.mainSlider && gm_.mainSlider->value() >= gm_.mainSlider->maxValue(); }

  // The first of the first `count` flyers that is none of `skip`.
  Transform* firstNot(std::initializer_list<Transform*> skip, std::size_t count) const {
    // Null entries are passed over, and a list shorter than count is searched to its end. A null
    // inside skip is harmless, since null flyers are rejected first.
    auto& flyers = rig_->Flyers;
    for (std::size_t i = 0; i < count && i < flyers.size(); ++i) {
      Transform* f = flyers[i].get();
      if (f && std::find(skip.begin(), skip.end(), f) == skip.end()) return f;
    }
    return nullptr;
  }

  // Spawned at the flyer's position with the identity rotation. Without the dist3d prefab it
  // returns null, which fill() accepts.
  GameObject* floatingLabel(Transform& flyer) {
    if (!gm_.dist3d) return nullptr;
    return &gm_.scene().instantiate(*gm_.dist3d, flyer.position(), Quat(1, 0, 0, 0));
  }

  // b. to d. of paying: the label's text, the coins, the label shrinks away.
  void fill(GameObject* label, Transform& flyer) {
    // The amount depends on how far along z the flyer is at this moment, so it has to be read when
    // the flyer is paid, not when the payout starts.
    const int n = landing::flyerPayout(flyer.position().z);
    store::Store& s = prefs(gm_);
    Transform* text = label && label->transform().childCount() > 0 ? label->transform().child(0) : nullptr;
    if (text) writeLabel(text->gameObject(), "+" + formatNumber(n, "n0"));
    // The wallet is credited whether or not there is a label; the label is display alone, and its
    // absence ends the method just below.
    key::money.add(s, n);
    if (gm_.MoneyInd)
      if (auto* counter = gm_.MoneyInd->getComponent<MoneyIncreaser>()) counter->goal = static_cast<float>(key::money.read(s));
    if (!text) return;
    if (auto* d = text->gameObject().getComponent<distsc2>()) d->decreasing = true;
    tween::Tweens& tw = tweens(gm_);
    // The first shrink runs from 0.5 to 0.75 seconds, and the second starts at 0.75 and ends at
    // 1.5. They meet without overlapping, so two tweens do not fight over the same scale.
    tween::scale(tw, *text, 0.1f, 0.25f).setDelay(0.5f);
    tween::scale(tw, *text, 0.0f, 0.75f).setDelay(0.75f);
  }

  // Paying a flyer with `coins` coin sounds (the first flyer one, the second two).
  Ref<GameObject> pay(Transform& flyer, int coins) {
    GameObject* label = floatingLabel(flyer);
    fill(label, flyer);
    for (int i = 0; i < coins; ++i) coin();
    return Ref<GameObject>(label);
  }

  void coin() {
    playOneShot(gm_, gm_.coinsound);
  }

  // A pause step on the slider: its start plays "Points" while the flyer lives.
  void pause(float delay, std::function<void(FlyerPayout&)> next, Ref<Transform> flyer) {
    // Without a slider the next step would not run, so the chain relies on Money() starting the
    // payout only when mainSlider exists.
    if (!gm_.mainSlider) return;
    // Capturing this would dangle, as the payout object is a temporary that is gone when the tween
    // fires. The manager is held by Ref and checked, since it can be destroyed during the wait.
    Ref<GameManager> gm(gm_);
    // The slider is tweened to the value it already has, so the bar stands still and the tween
    // serves as a timer. The wait is the delay plus the 0.5 second duration: a delay of 0.5 gives
    // one second.
    tween::value(tweens(gm_), *gm_.mainSlider, gm_.mainSlider->value(), 0.5f)
        .setDelay(delay)
        .onStart([gm, flyer] {
          if (gm && !flyerDead(flyer.get())) playIfEnabled(gm->scene().find("Points"));
        })
        .onComplete([gm, next] {
          if (!gm) return;
          FlyerPayout p(*gm);
          next(p);
        });
  }

  void endAttempt() {
    // The button is hidden because the attempt now ends by itself. Should TryAgain be reached
    // twice all the same, its leavingAttempt_ flag lets the first call through alone.
    if (gm_.TryButton) gm_.TryButton->gameObject().setActive(false);
    gm_.invoke("TryAgain", 0.1f);
  }

  GameManager& gm_;
  FollowTarget* rig_;
};

}  // namespace

void GameManager::addRewardMethods(MethodTable<GameManager>& table) {
  table.add("DoCoins", &GameManager::DoCoins).add("Money", &GameManager::Money);
}

// Shows the result without paying it. The reward is parked in the goal of the TotalWon counter,
// and Money() later moves that number into the wallet, so the two methods must agree on that
// object.
void GameManager::DoCoins(int grade) {
  store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  auto* score = scene().findSingleton<scoreSc>();
  const float furthest = score ? score->furthest : 0;
  // The continue button comes up, worded for what comes next.
  if (TryButton) {
    TryButton->gameObject().setActive(true);
    setText(childObject(TryButton->gameObject(), "Text"), score && score->level_over ? "Next Level" : "Continue");
  }
  landingscore = grade;
  const int feet = roundToEvenInt(furthest);
  const float plusCoins = landing::landingPlus(grade, feet);
  GameObject& plus = sceneObject(*this, "landingplus");
  setText(plus, "+" + formatNumber(plusCoins, "0"));
  // The badge.
  GameObject& crown = sceneObject(*this, "crown");
  ui::Image* glow = crown.transform().childCount() > 0 ? crown.transform().child(0)->gameObject().getComponent<ui::Image>() : nullptr;
  // Switched off first, so a glow left from an earlier landing does not stay on for a grade that
  // has none.
  if (glow) glow->setEnabled(false);
  if (auto* badge = crown.getComponent<ui::Image>()) badge->setColor(landing::badgeColor(grade));
  if (glow && landing::badgeGlows(grade)) glow->setEnabled(true);
  // The reward counter shows the reward almost at once.
  GameObject& won = sceneObject(*this, "TotalWon");
  const int reward = landing::landingReward(grade, feet, bonus, landbonus, bonuscoins);
  setText(won, "0");
  if (auto* counter = won.getComponent<MoneyIncreaser>()) {
    // The goal is the amount Money() will pay. Starting one below it leaves a single step to
    // count: a reward of 250 starts at 249.
    counter->curr = 0;
    counter->goal = static_cast<float>(reward);
    counter->curr = static_cast<float>(reward - 1);
  }
  // The store's multiplier.
  if (bonuscoins > 1) {
    GameObject& button = childObject(*MainCanvas, "distpanel2/Button");
    GameObject& mult = childObject(button, "bonuscoins");
    setText(mult, "x" + std::to_string(bonuscoins));
    if (auto* t = textOf(mult)) t->setEnabled(true);
    GameObject& extra = childObject(button, "bonusstore");
    // Shows what the multiplier adds on top of the plain sum. With plus coins 20, bonus 5,
    // landbonus 5, 70 feet and a multiplier of 3, that is 100 * 2 = 200.
    setText(extra, "+" + formatGeneral((plusCoins + static_cast<float>(bonus + landbonus + feet)) * static_cast<float>(bonuscoins - 1)));
    extra.setActive(true);
  }
  // The distance coins pop up.
  GameObject* travel = scene().find("travelmoney");
  if (!travel) return;
  travel->transform().setLocalScale(Vec3(0));
  tween::scale(tw, travel->transform(), 1.0f, 0.5f);
  if (Transform* amount = travel->transform().child(0)) {
    setText(amount->gameObject(), formatNumber(feet, "0"));
    playBlast(*amount);
  }
  plus.transform().setLocalScale(Vec3(0));
  // Starts a quarter second after the distance coins, so the two amounts pop up in turn.
  tween::scale(tw, plus.transform(), 1.0f, 0.5f).setDelay(0.25f);
  playBlast(plus.transform());
  // Best distances.
  GameObject& distpanel = childObject(*MainCanvas, "distpanel");
  GameObject& newBest = childObject(distpanel, "highscore");
  // Strictly greater, so equalling the record neither rewrites it nor shows the new best sign.
  if (furthest > key::highscore.read(s)) {
    key::highscore.write(s, furthest);
    newBest.setActive(true);
    if (soundOn(*this)) playIfEnabled(scene().find("Reward"));
  } else {
    newBest.setActive(false);
  }
  // Emptied while the result shows; tearDownFlownAttempt writes the best distance back.
  setText(sceneObject(*this, "best"), "");
  if (furthest > key::levelHighscore.read(s)) key::levelHighscore.write(s, furthest);
  // Rain runs down the camera while the result shows.
  if (CameraRain && CameraRain->childCount() > 0) {
    GameObject& rain = CameraRain->child(0)->gameObject();
    rain.setActive(true);
    if (auto* ps = rain.getComponent<render::ParticleSystem>()) ps->play();
  }
  // The collect button is the parent of TotalWon. Money() disables it on use, so each landing has
  // to enable it again.
  if (Transform* collect = won.transform().parent())
    if (auto* b = collect->gameObject().getComponent<ui::Button>()) b->setInteractable(true);
  gameover = true;
  ShowMoney();
  // The button is active but scaled to nothing, which keeps it out of sight until Money() grows it
  // back after the collect.
  if (TryButton) TryButton->setLocalScale(Vec3(0));
}

// Collects the reward that DoCoins prepared, then hands over to the countdown and the flyer
// payout.
void GameManager::Money() {
  store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  auto* score = scene().findSingleton<scoreSc>();
  // Into the wallet.
  buzz(*this, haptics::Impact::Light);
  GameObject* won = scene().find("TotalWon");
  // Disabled before the money is added, so another tap on the button does not pay the same reward
  // again.
  if (won && won->transform().parent())
    if (auto* b = won->transform().parent()->gameObject().getComponent<ui::Button>()) b->setInteractable(false);
  for (GameObject* o : scene().findAllWithTag("RV_Button")) scene().destroy(*o);
  if (TryButton) tween::scale(tw, *TryButton, Vec3(1), 0.25f);
  auto* counter = won ? won->getComponent<MoneyIncreaser>() : nullptr;
  // Pays the counter's goal, not the number it currently displays, so collecting early loses
  // nothing. Without a counter the reward is 0.
  key::money.add(s, counter ? truncToInt(counter->goal) : 0);
  playOneShot(*this, coinsound);
  // The continue button's words.
  ManSc* hero = currentHero(*this);
  std::string words = (score && score->target && hero && hero->onceouch) || castle ? "Continue" : "Try Again";
  if (score && score->level_over) words = "Next Level";
  GameObject* buttonText = TryButton ? &childObject(TryButton->gameObject(), "Text") : nullptr;
  if (buttonText) setText(*buttonText, words);
  // Back to the flight view: the distance panel and the level bar return, the result panel goes.
  auto* counterLabel = scene().findObjectOfType<distsc>();
  if (!counterLabel) childObject(*MainCanvas, "distpanel").setActive(true);
  childObject(*MainCanvas, "distpanel2").setActive(false);
  if (mainSlider && mainSlider->transform().parent()) mainSlider->transform().parent()->gameObject().setActive(true);
  if (TryButton) TryButton->gameObject().setActive(false);
  // With no distance label there is nothing to count down, and the flyer payout is not started
  // either. The player goes on with the button.
  if (!counterLabel) {
    if (buttonText) setText(*buttonText, "Try Again");
    if (TryButton) TryButton->gameObject().setActive(true);
    return;
  }
  // The distance counts down and shrinks away.
  const float furthest = score ? score->furthest : 0;
  counterLabel->val = roundToEvenInt(furthest);
  counterLabel->decreasing = true;
  Ref<distsc> label(counterLabel);
  // The getter and setter check the Ref on each call because the label can be destroyed during the
  // two seconds. The setter cuts to whole feet, so 41.9 shows as 41.
  tw.to<float>(
      counterLabel, [label] { return label ? static_cast<float>(label->val) : 0.0f; },
      [label](float v) {
        if (!label) return;
        label->val = static_cast<int>(v);
        if (label->myText) label->myText->setText(formatNumber(label->val, "0") + " ft");
      },
      0.0f, 2);
  // Remembered for tearDownFlownAttempt, which puts the label back at this position and scales it
  // up again for the next attempt.
  DOP = counterLabel->transform().position();
  tween::scale(tw, counterLabel->transform(), 0.0f, 0.75f).setDelay(0.25f);
  // A pause, then the flyers are paid.
  if (mainSlider) {
    Ref<GameManager> self(this);
    // The same timer trick as in FlyerPayout::pause, here without a delay: the payout begins after
    // half a second.
    tween::value(tw, *mainSlider, mainSlider->value(), 0.5f)
        .onStart([self] {
          if (self) playIfEnabled(self->scene().find("Points"));
        })
        .onComplete([self] {
          if (self) FlyerPayout(*self).first();
        });
    // With a full bar the payout may not end the attempt by itself, so the button has to be there.
    if (mainSlider->value() >= mainSlider->maxValue() && TryButton) TryButton->gameObject().setActive(true);
  }
  ShowMoney();
}

}  // namespace cf::game
