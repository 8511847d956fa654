// The end of an attempt: retry in place or advance the level.
#include "cm/cm_manager.h"
#include "flow/auto_move_and_rotate.h"
#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "flow/rules.h"
#include "kit/services.h"
#include "kit/world_looks.h"
#include "kit/current_hero.h"
#include "flow/ui_access.h"
#include "hero/camera_placements.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_ai.h"
#include "minions/minion_sc.h"
#include "platform/core/format.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui/score_sc.h"
#include "ui/ui_manager.h"
#include "ui/distsc.h"
#include "world/land_sc.h"
#include "world/player.h"
#include "world/procedural_manager.h"
#include "world/trampoline_sc.h"
#include "kit/progress_keys.h"

namespace cf::game {

void GameManager::TryAgain() {
  cancelInvoke("TryAgain");
  // The continue button stays up until the reset tears the attempt down, and
  // the flyer payout calls this too: a second call would advance the level
  // twice or run a second reset.
  if (leavingAttempt_) return;
  leavingAttempt_ = true;
  store::Store& s = prefs(*this);
  auto* score = scene().findSingleton<scoreSc>();
  Ref<GameManager> self(this);
  if (score && score->level_over) {
    // The goal was reached: next level, next world, upgrades back to 1.
    key::level.add(s, 1);
    for (const std::string& name : StorePrefs) key::upgrade(name).write(s, 1);
    if (inCohort(*this, cohort::kJetpack)) key::connectedmax.write(s, 2);
    key::castleposz.write(s, 0);
    const int t = key::nextterr.read(s);
    key::nextterr.write(s, t + 1 < 10 ? t + 1 : 1);
    if (!adsAllowed(*this)) {
      world().loadScene(1);
      return;
    }
    publisher(*this).showInterstitial([self] {
      if (self) self->FS_Callback2();
    });
    return;
  }
  if (!adsAllowed(*this)) {
    FS_Callback1();
    return;
  }
  publisher(*this).showInterstitial([self] {
    if (self) self->FS_Callback1();
  });
}

void GameManager::FS_Callback2() { world().loadScene(1); }

void GameManager::FS_Callback1() {
  store::Store& s = prefs(*this);
  if (key::shouldHideUI.read(s) <= 0) {
    key::shouldHideUI.write(s, 1);
    for (auto& item : tutitems)
      if (item) tween::moveY(tweens(*this), item->transform(), item->transform().position().y - 9999, 0.1f);
  }
  Reset2();
}

void GameManager::Reset2() {
  // Two resets at once would each tear down the other's hero: the second
  // one runs after the first.
  if (resetRoutine_ && world().routines().running(resetRoutine_)) {
    resetAgain_ = true;
    return;
  }
  resetRoutine_ = startRoutine(attemptReset());
}
void GameManager::Next() { Reset2(); }
void GameManager::Reset3() { Reset2(); }
void GameManager::Restart() { world().loadScene(1); }

void GameManager::PauseConnection() {
  pauseconnections = true;
  invoke("DoPause", 0.5f);
}

void GameManager::DoPause() { pauseconnections = false; }

// The reset between two attempts in the same scene. Order matters:
// 1. Let the frame and the next physics step finish, so nothing of the flight still runs.
// 2. Tear the flown attempt down; the old hero goes at the end of the frame.
// 3. A fresh hero and one or two more minions, wired, aimed and priced.
// 4. A frame later the camera turns to the new hero.
// 5. Another frame later the store, the banner and the offers come back.
// 6. Half a second on, the launch area takes taps again (and a reset asked for
//    meanwhile runs now).
Routine GameManager::attemptReset() {
  const ResetScene at{scene().findSingleton<FollowTarget>(true), scene().findSingleton<scoreSc>(),
                      scene().findSingleton<ProceduralManager>()};
  co_await endOfFrame();
  co_await nextPhysicsStep();
  tearDownFlownAttempt(at);
  co_await endOfFrame();
  ManSc* hero = buildNextAttempt(at);
  co_await endOfFrame();
  turnCameraToHero(at);
  co_await endOfFrame();
  bringInterfaceBack(at, hero);
  co_await seconds(0.5f);
  armLaunch();
}

void GameManager::tearDownFlownAttempt(const ResetScene& at) {
  store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  canjump = true;
  cantap = false;
  if (ManSc* hero = currentHero(*this); hero && hero->doextra) {
    hero->doextra = false;
    for (MinionSc* m : scene().findObjectsOfType<MinionSc>()) {
      m->extra += 0.5f;
      extra += 0.05f;
    }
  }
  auto& look = world().service<render::RenderSettings>();
  const int t = key::nextterr.read(s);
  look.fogStartDistance = 100;
  look.fogEndDistance = fogEndFor(t);
  for (LandSc* water : scene().findObjectsOfType<LandSc>(true)) water->resetBounces();
  if (inCohort(*this, cohort::kTapnHold)) invoke("SS", 0.25f);
  GameObject& reticle = sceneObject(*this, "CubeReticle");
  setRendererEnabled(reticle.transform().child(0)->gameObject(), false);
  childObject(*MainCanvas, "EnhancedUI").setActive(false);
  if (auto* player = scene().findObjectOfType<Player>()) player->Reset();
  const Vec3 rp = reticle.transform().position();
  reticle.transform().setPosition({0, rp.y, rp.z});
  for (MinionAI* ai : scene().findObjectsOfType<MinionAI>()) ai->halt = false;
  if (auto* counter = scene().findObjectOfType<distsc>()) {
    tween::scale(tw, counter->transform(), 1.0f, 0.1f);
    counter->transform().setPosition(DOP);
  }
  childObject(*MainCanvas, "TotalMoney").setActive(true);
  if (at.rig) at.rig->Flyers.clear();
  connectedbodies = 0;
  ouches = 0;
  if (mainSlider && mainSlider->transform().parent()) mainSlider->transform().parent()->gameObject().setActive(false);
  GameObject& distpanel = childObject(*MainCanvas, "distpanel");
  if (Transform* money = distpanel.transform().find("travelmoney")) money->setLocalScale({0, 0, 1});
  childObject(*MainCanvas, "LevelText").setActive(true);
  setText(sceneObject(*this, "best"), "Best:\n" + formatNumber(key::highscore.read(s), "0") + " ft");
  if (TryButton) TryButton->gameObject().setActive(false);
  leavingAttempt_ = false;
  childObject(*MainCanvas, "TryAgain2").setActive(false);
  if (Transform* high = distpanel.transform().find("highscore")) high->gameObject().setActive(false);
  if (GameObject* crown = scene().find("crown"); crown && crown->transform().childCount() > 0)
    if (auto* img = crown->transform().child(0)->gameObject().getComponent<ui::Image>()) img->setEnabled(false);
  childObject(*MainCanvas, "BadLanding").setActive(false);
  if (mainSlider) mainSlider->setValue(0);
  slidervalue = 0;
  if (at.score) at.score->target = nullptr;
  if (at.procedural) at.procedural->target = nullptr;
  if (at.procedural) at.procedural->Reset();
  if (at.rig && at.rig->targetCube) at.rig->targetCube->setParent(nullptr);
  if (newpar) scene().destroy(*newpar);
}

ManSc* GameManager::buildNextAttempt(const ResetScene& at) {
  tween::Tweens& tw = tweens(*this);
  newpar = scene().instantiate(*Paren);
  GameObject& man = childObject(*newpar, "ManRag2");
  paintHero(man, true);
  if (CameraRain && CameraRain->childCount() > 0) CameraRain->child(0)->gameObject().setActive(false);
  if (at.score) at.score->myMan = this;
  connectedflying = nullptr;
  for (TrampolineSc* t : scene().findObjectsOfType<TrampolineSc>()) {
    t->target = nullptr;
    t->once = false;
  }
  growCrowd();
  wireMinions(false);
  showAim();
  if (at.score) at.score->once = true;
  ManSc* hero = man.getComponent<ManSc>();
  if (hero) hero->BeforeStart();
  landonce = false;
  if (auto* follower = warper ? warper->getComponent<FollowXZ>() : nullptr; follower && hero) follower->target = hero->head;
  hideResult();
  if (at.score) {
    at.score->landingscore = "?";
    at.score->targetdistance = 0;
  }
  UpdateStoreValues();
  Setup();
  ShowMoney();
  if (auto* cam = render::Camera::main(scene())) tween::fieldOfView(tw, *cam, FOV_mult * 60, 2);
  if (at.rig) at.rig->switching = false;
  gameover = false;
  return hero;
}

void GameManager::turnCameraToHero(const ResetScene& at) {
  if (at.rig && newpar) at.rig->target = childObject(*newpar, "ManRag2").transform().child(0)->child(2);
}

void GameManager::bringInterfaceBack(const ResetScene& at, ManSc* hero) {
  store::Store& s = prefs(*this);
  if (at.rig && hero && hero->head && glm::length(at.rig->transform().position() - hero->head->position()) > 10)
    at.rig->Aim();
  if (storePanel) {
    storePanel->gameObject().setActive(true);
    const int attempts = key::attempts.read(s);
    const int shown = shownStoreItems(attempts);
    for (int i = 0; i < 6 && i < storePanel->childCount(); ++i) storePanel->child(i)->gameObject().setActive(i < shown);
    sizeStoreList(attempts);
  }
  SetupStore();
  instore = true;
  for (GameObject* offer : scene().findAllWithTag("RV_Button")) scene().destroy(*offer);
  publisher(*this).showConsentBanner();
  auto* ui = gameObject().getComponent<UIManager>();
  if (ui) ui->ShowMyBanner();
  publisher(*this).showCrossPromo();
  if (ui) {
    ui->ShowButtons();
    ui->CreateRV_1();
  }
}

void GameManager::armLaunch() {
  childObject(*MainCanvas, "Jumper").setActive(true);
  if (resetAgain_) {
    resetAgain_ = false;
    invoke("Reset2", 0);
  }
}

}  // namespace cf::game
