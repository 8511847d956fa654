// The game scene's set-up: before start, at start, and the placement of the hero.
#include "flow/game_manager.h"

#include <algorithm>

#include "cm/cm_manager.h"
#include "flow/auto_move_and_rotate.h"
#include "flow/cohorts.h"
#include "flow/rules.h"
#include "kit/services.h"
#include "kit/world_looks.h"
#include "flow/ui_access.h"
#include "hero/camera_placements.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_ai.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/core/format.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/score_sc.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

void tint(Transform* t, const Color& c) {
  if (!t) return;
  if (auto* r = t->gameObject().getComponent<render::MeshRenderer>()) r->material().color = c;
}

}  // namespace

const MethodTable<GameManager>& GameManager::methods() {
  static const MethodTable<GameManager> t = [] {
    MethodTable<GameManager> table = MethodTable<GameManager>()
                                                .add("Setup", &GameManager::Setup)
                                                .add("Jump", &GameManager::Jump)
                                                .add("MouseDown", &GameManager::MouseDown)
                                                .add("MakeTap", &GameManager::MakeTap)
                                                .add("MouseUp", &GameManager::MouseUp)
                                                .add("SS", &GameManager::SS)
                                                .add("TryAgain", &GameManager::TryAgain)
                                                .add("FS_Callback1", &GameManager::FS_Callback1)
                                                .add("FS_Callback2", &GameManager::FS_Callback2)
                                                .add("Reset2", &GameManager::Reset2)
                                                .add("Next", &GameManager::Next)
                                                .add("Reset3", &GameManager::Reset3)
                                                .add("Restart", &GameManager::Restart)
                                                .add("PauseConnection", &GameManager::PauseConnection)
                                                .add("DoPause", &GameManager::DoPause)
                                                .add("ShowMoney", &GameManager::ShowMoney)
                                                .add("UpdateStoreValues", &GameManager::UpdateStoreValues)
                                                .add("SetupStore", &GameManager::SetupStore)
                                                .add("ClickStore", &GameManager::ClickStore)
                                                .add("ClickStoreFree", &GameManager::ClickStoreFree)
                                                .add("buytimer", &GameManager::buytimer)
                                                .add("ClickHeight", &GameManager::ClickHeight)
                                                .add("ShowStore", &GameManager::ShowStore)
                                                .add("SwitchAudio", &GameManager::SwitchAudio);
    addRewardMethods(table);
    return table;
  }();
  return t;
}

void GameManager::awake() {
  store::Store& s = prefs(*this);
  // Time runs at normal speed; a Jetpack player starts with two hands.
  world().time().timeScale = 1;
  if (inCohort(*this, cohort::kJetpack) && !key::connectedmax.present(s)) key::connectedmax.write(s, 2);
  // Fog and sky by world.
  auto& look = world().service<render::RenderSettings>();
  look.fog = true;
  look.fogStartDistance = 100;
  look.fogEndDistance = 150;
  auto* camera = render::Camera::main(scene());
  auto destroyNamed = [&](const char* name) {
    if (GameObject* o = scene().find(name)) scene().destroy(*o);
  };
  const int shown = key::nextterr.read(s);
  if (isPurpleWorld(shown)) {
    if (camera) camera->clearMode = render::ClearMode::Sky;
    look.skybox = purplesky;
    look.fogColor = Color::black();
    destroyNamed("mountains");
    destroyNamed("Cloud");
    destroyNamed("BlueG");
  } else if (isDarkWorld(shown)) {
    look.skybox = blacksky;
    look.fogColor = Color::black();
    destroyNamed("mountains");
    destroyNamed("Cloud");
  } else {
    look.skybox = normalsky;
    look.fogColor = NormalColor;
  }
  look.fogEndDistance = fogEndFor(shown);
  // The store layout by cohort.
  MainCanvas = sceneObject(*this, "CanvasMain");
  GameObject& panel1 = childObject(*MainCanvas, "StorePanel");
  GameObject& panel2 = childObject(*MainCanvas, "StorePanel2");
  if (inCohort(*this, cohort::kUpgradesUI)) {
    storePanel = panel2.transform().child(1)->child(0);
    scene().destroy(panel1);
  } else {
    storePanel = panel1.transform();
    scene().destroy(panel2);
  }
}

// The game scene's start. Order matters:
// 1. The parts of the scene every attempt uses are found, the interface items
//    a new player does not see yet are moved away.
// 2. The level: the store items the attempts have earned, the level and its
//    goal on the bar, the flag at the goal and the castle at its distance.
// 3. The hero and the crowd, and the camera on placement 1.
// 4. The aim comes up; the result panels and the level bar hide.
// 5. The store opens with its values and the wallet; the publisher's consent
//    banner and cross promotion come last.
void GameManager::start() {
  findSceneParts();
  showLevel();
  ManSc* hero = placeHeroAndCrowd();
  showFirstAim(hero);
  openStore();
}

void GameManager::findSceneParts() {
  store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  // Interface items stay out of sight until the first attempt has ended.
  if (key::shouldHideUI.read(s) < 1)
    for (auto& item : tutitems)
      if (item) tween::moveY(tw, item->transform(), item->transform().position().y + 9999, 0.1f);
  // Item 4's price base is fixed, the launch is armed, this level's best starts at 0,
  // and the objects the attempt keeps are found.
  if (StoreV2.size() > 4) StoreV2[4] = 250;
  canjump = true;
  key::levelHighscore.write(s, 0);
  TryButton = childObject(*MainCanvas, "TryAgain1").transform();
  CameraRain = sceneObject(*this, "Camera_Rain").transform();
  instore = true;
  world().time().targetFrameRate = 60;
  // A returning player sees no title; the star trail waits for a flight.
  if (key::first.read(s) == 0)
    if (GameObject* title = scene().findRoot("Title")) scene().destroy(*title);
  starTrail = sceneObject(*this, "StarTrail");
  starTrail->setActive(false);
  warper = sceneObject(*this, "WarpSpeedLines");
  mainSlider = sceneObject(*this, "MainSlider").getComponent<ui::Slider>();
}

void GameManager::showLevel() {
  store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  // Store items come one per two attempts while adverts run.
  GameObject& sliderObject = mainSlider->gameObject();
  const int level = key::level.read(s);
  const int attempts = key::attempts.read(s);
  for (int i = shownStoreItems(attempts); i < 6 && i < storePanel->childCount(); ++i)
    storePanel->child(i)->gameObject().setActive(false);
  sizeStoreList(attempts);
  // Level and best distance.
  childObject(*MainCanvas, "LevelText").setActive(true);
  setText(sceneObject(*this, "LevelTextReal"), formatNumber(level, "0"));
  setText(sceneObject(*this, "best"), "Best:\n" + formatNumber(key::highscore.read(s), "0") + " ft");
  // The goal of the level, on the bar and as the flag.
  const int goal = rules::levelGoalFeet(level);
  mainSlider->setMaxValue(static_cast<float>(goal));
  mainSlider->setValue(0);
  Transform* bar = sliderObject.transform().parent();
  setText(childObject(bar->gameObject(), "level"), formatNumber(level, "0"));
  setText(childObject(bar->gameObject(), "target"), formatNumber(goal, "0"));
  slidervalue = 0;
  tween::moveZ(tw, sceneObject(*this, "Flag").transform(), zFromFeet(static_cast<float>(goal)), 1);
  // The continue buttons hide; the castle slides to its stored distance.
  TryButton->gameObject().setActive(false);
  childObject(*MainCanvas, "TryAgain2").setActive(false);
  tween::moveZ(tw, sceneObject(*this, "Castle").transform(), key::castleposz.read(s) * 50 + 98.333336f, 1);
}

ManSc* GameManager::placeHeroAndCrowd() {
  store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  // The hero for this attempt.
  newpar = scene().instantiate(*Paren);
  GameObject& man = childObject(*newpar, "ManRag2");
  auto* cameraRig = scene().findSingleton<FollowTarget>(true);
  if (cameraRig) cameraRig->target = man.transform().child(0)->child(2);
  paintHero(man, true);
  // The crowd.
  if (auto* score = scene().findSingleton<scoreSc>()) score->myMan = this;
  for (int i = 0; i < 20; ++i) spawnMinion(true);
  wireMinions(true);
  // The camera takes placement 1.
  if (cameraRig) {
    const CameraPlacement p1 = cameraPlacement(s, 1);
    cameraRig->offset = p1.offset;
    tween::rotate(tw, cameraRig->transform(), p1.euler, 0.2f);
    cameraRig->transform().setParent(nullptr);
    cameraRig->setEnabled(true);
  }
  return man.getComponent<ManSc>();
}

void GameManager::showFirstAim(ManSc* hero) {
  tween::Tweens& tw = tweens(*this);
  // The aim shows.
  GameObject& reticle = showAim();
  if (inCohort(*this, cohort::kTapnHold)) {
    Transform* target = reticle.transform().child(0);
    tween::scale(tw, *target, target->localScale() * 2.0f, 0.5f);
  }
  // Result panels hidden, speed lines follow the hero's head.
  hideResult();
  if (auto* follower = warper->getComponent<FollowXZ>(); follower && hero) follower->target = hero->head;
  if (Transform* bar = mainSlider->transform().parent()) bar->gameObject().setActive(false);
}

void GameManager::openStore() {
  store::Store& s = prefs(*this);
  // Store values, wallet, terrain and store list (a new player's store waits for the
  // tutorial); then the publisher's consent banner and cross promotion.
  UpdateStoreValues();
  ShowMoney();
  Setup();
  SetupStore();
  if (key::didtut.read(s) < 1) storePanel->gameObject().setActive(false);
  publisher(*this).showConsentBanner();
  publisher(*this).showCrossPromo();
}

GameObject& GameManager::showAim() {
  setRendererEnabled(sceneObject(*this, "SM_Icon_Arrow_Long_01"), true);
  setRendererEnabled(sceneObject(*this, "SM_Icon_SelectionRing_01"), true);
  GameObject& reticle = sceneObject(*this, "CubeReticle");
  if (auto* spin = reticle.getComponent<AutoMoveAndRotate>()) spin->setEnabled(true);
  return reticle;
}

void GameManager::hideResult() {
  if (GameObject* money = scene().find("travelmoney")) money->transform().setLocalScale({0, 0, 1});
  childObject(*MainCanvas, "distpanel2").setActive(false);
  childObject(*MainCanvas, "distpanel").setActive(false);
}

void GameManager::showFlipCount(GameObject& label) {
  clearFlipCount();
  flipCount_ = Ref<GameObject>(label);
}

void GameManager::clearFlipCount() {
  if (GameObject* shown = flipCount_.get()) scene().destroy(*shown);
  flipCount_ = Ref<GameObject>();
}

void GameManager::paintHero(GameObject& man, bool applyVisibility) {
  const store::Store& s = prefs(*this);
  Transform* body = man.transform().child(1);
  auto* r = body ? body->gameObject().getComponent<render::MeshRenderer>() : nullptr;
  if (!r) return;
  r->material().color = Color(key::colour[3][0].read(s, 0), key::colour[3][1].read(s, 0.5f), key::colour[3][2].read(s, 0.5f), 1);
  if (applyVisibility) r->setEnabled(key::cmShow1.read(s) > 0);
}

void GameManager::spawnMinion(bool atStart) {
  Random& rng = world().random();
  GameObject& m = scene().instantiate(*MinionTemplate);
  // Handed over here, so a crowd of sixty does not search the scene for it at start.
  if (auto* minion = m.getComponent<MinionSc>()) {
    minion->myManager = *this;
    spawned_.emplace_back(*minion);
  }
  float x, z;
  if (atStart) {
    if (auto* ai = m.getComponent<MinionAI>()) ai->setEnabled(true);
    if (auto* a = m.getComponent<anim::Animator>()) a->setEnabled(true);
    const float r = rng.value();
    if (r < 0.25f) {
      x = rng.range(-20.0f, 20.0f);
      z = rng.range(-40.0f, 10.0f);
    } else {
      x = rng.range(-15.0f, 15.0f);
      z = rng.range(-10.0f, 10.0f);
    }
  } else {
    x = rng.range(-20.0f, 20.0f);
    z = rng.range(-10.0f, 10.0f);
  }
  auto* agent = m.getComponent<nav::NavMeshAgent>();
  const Vec3 at(x, MinionTemplate->transform().position().y, z);
  if (agent) agent->warp(at);
  else m.transform().setPosition(at);
  m.transform().setParent(&crowdParent());
  if (!atStart) {
    if (auto* ai = m.getComponent<MinionAI>()) ai->setEnabled(true);
    if (auto* a = m.getComponent<anim::Animator>()) a->setEnabled(true);
  }
  if (agent) agent->setEnabled(true);
}

Transform& GameManager::crowdParent() {
  if (!crowdParent_) crowdParent_ = sceneObject(*this, "Minions");
  return crowdParent_->transform();
}

void GameManager::growCrowd() {
  std::vector<MinionSc*> flown;
  int walking = 0;
  for (MinionSc* m : scene().findObjectsOfType<MinionSc>()) {
    if (m->gameObject().getComponent<MinionAI>()) ++walking;
    else flown.push_back(m);
  }
  const int crowd = walking + static_cast<int>(flown.size());
  int more = crowd < 5 || world().random().value() < 0.75f ? 2 : 1;
  // The walking crowd keeps growing up to the cap; the minions of earlier
  // flights (swimming, resting or dead; those that flew first go first) make room for it.
  more = std::min(more, std::max(0, crowdMax - walking));
  const int retire = std::min(static_cast<int>(flown.size()), std::max(0, crowd + more - crowdMax));
  for (int i = 0; i < retire; ++i) scene().destroy(flown[static_cast<std::size_t>(i)]->gameObject());
  std::erase_if(spawned_, [](const Ref<MinionSc>& m) { return !m; });
  for (int i = 0; i < more; ++i) spawnMinion(false);
}

void GameManager::wireMinions(bool atStart) {
  const store::Store& s = prefs(*this);
  GameObject& man = childObject(*newpar, "ManRag2");
  auto* hero = man.getComponent<ManSc>();
  Transform* bone = man.transform().childAt({0, 2, 0, 0, 2, 0, 0, 0});
  const int world = key::nextterr.read(s);
  const bool ads = adsAllowed(*this);
  const Color custom(key::colour[4][0].read(s, 0.5f), key::colour[4][1].read(s, 0.5f), key::colour[4][2].read(s, 0.5f), 1);
  for (MinionSc* m : scene().findObjectsOfType<MinionSc>()) {
    m->target = bone;
    if (hero) m->Hands = hero->Hands;
    if (auto* ai = m->gameObject().getComponent<MinionAI>(); ai && hero) ai->target = hero->head;
    Transform* body = m->transform().childCount() > 1 ? m->transform().child(1) : nullptr;
    Transform* swimBody = m->swimming && m->swimming->childCount() > 1 ? m->swimming->child(1) : nullptr;
    if (world == 5) {
      tint(body, {0, 0.5f, 0, 1});
      tint(swimBody, {0, 0.5f, 0, 1});
    } else if (world == 3) {
      tint(body, {0.5f, 0.25f, 0, 1});
      tint(swimBody, {0.5f, 0.25f, 0, 1});
    }
    if (!ads) {
      tint(body, custom);
      tint(swimBody, custom);
      if (atStart && body) setRendererEnabled(body->gameObject(), key::cmShow2.read(s) > 0);
    }
  }
}

void GameManager::Setup() {
  const store::Store& s = prefs(*this);
  if (newpar) {
    const Vec3 p = newpar->transform().position();
    newpar->transform().setPosition({p.x, rules::heroRigY(key::height.read(s), extra), -2});
  }
  const int t = key::nextterr.read(s);
  for (auto& terrain : Terrains)
    if (terrain) terrain->setActive(false);
  const std::size_t index = t < 10 ? static_cast<std::size_t>(std::max(t, 1) - 1) : 0;
  if (index < Terrains.size() && Terrains[index]) Terrains[index]->setActive(true);
}

}  // namespace cf::game
