// The spine of the game scene: builds the launch site at start, keeps the
// per-attempt flags, pays rewards, ends and resets attempts, runs the store.
// One per game scene, on the same object as the UIManager.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"

namespace cf::ui {
class Slider;
}

namespace cf::game {

class FollowTarget;
class ManSc;
class MinionSc;
class ProceduralManager;
class scoreSc;

class GameManager : public BehaviourOf<GameManager> {
 public:
  static const MethodTable<GameManager>& methods();
  // Methods of the reward feature callable by name (game_manager_reward.cpp).
  static void addRewardMethods(MethodTable<GameManager>& table);

  // Engine hooks.
  void awake() override;  // before any behaviour of the scene starts
  void start() override;

  // Placement of the hero rig and the terrain of the current world.
  void Setup();

  // Aim input (bound to "Jumper").
  void Jump();
  void MouseDown();
  void MakeTap();
  void MouseUp();
  void SS();

  // End of attempt, retry, next level.
  void TryAgain();
  void FS_Callback1();
  void FS_Callback2();
  void Reset2();
  void Next();
  void Reset3();
  void Restart();
  void PauseConnection();
  void DoPause();

  // Landing reward (game_manager_reward.cpp).
  void DoCoins(int grade);
  void Money();

  // Reward and store.
  void ShowMoney();
  void UpdateStoreValues();
  void SetupStore();
  void ClickStore(int ind);
  void ClickStoreFree(int ind);
  void buytimer();
  void ClickHeight();
  void ShowStore();
  void SwitchAudio();
  // Price of the next level of store item `item` at its present level.
  int itemPrice(int item) const;
  // One flip count on screen at a time, whichever flyer it counts: a new one
  // takes the place of the last, and a landing clears it off the result panel.
  void showFlipCount(GameObject& label);
  void clearFlipCount();

  // Fields, in declaration order ------------------------------------------
  Ref<ui::Slider> mainSlider;
  int slidervalue = 0;
  Ref<GameObject> Paren;  // hero rig template
  bool gameover = false;
  int bonus = 0;
  std::string landsubject;
  int landbonus = 0;
  int landingscore = 0;
  bool levelFinished = false;
  Ref<Transform> CameraRain;
  Ref<GameObject> coinsound;
  bool levelover = false;
  Ref<GameObject> MoneyInd;
  std::vector<std::string> StorePrefs;
  std::vector<float> StoreV1;
  std::vector<float> StoreV2;
  Ref<GameObject> kaching;
  bool canbuy = true;
  Ref<Transform> storePanel;
  bool cantap = false;
  bool canjump = false;
  float launchfactor = 1;
  int connectedMax = 2;
  float flipfactor = 1;
  float boostfactor = 1;
  int bonuscoins = 1;
  bool instore = false;
  Ref<GameObject> dist3d;
  Ref<GameObject> OuchSFX;
  Ref<GameObject> JumpSFX;
  int connectedbodies = 0;
  int ouches = 0;
  Ref<GameObject> starTrail;
  Ref<GameObject> confettitrail;
  Ref<Transform> hitBlue;
  Ref<GameObject> stunexplo;
  Ref<GameObject> energy;
  Ref<Transform> TryButton;
  Ref<GameObject> MainCanvas;
  render::MaterialRef purplesky, normalsky, blacksky;
  Color NormalColor{0.62f, 0.77f, 0.89f, 1};
  std::vector<Ref<GameObject>> tutitems;
  float extra = 0;
  std::vector<Ref<GameObject>> Terrains;
  bool castle = false;
  Ref<Transform> connectedflying;
  bool pauseconnections = false;
  Ref<GameObject> newpar;
  Ref<GameObject> warper;
  Ref<GameObject> bodyslam;
  Ref<Transform> trampoline;
  Ref<Transform> slide;
  bool landonce = false;
  Ref<GameObject> FlipText;
  Ref<GameObject> MinionTemplate;
  // Most minions the scene holds; the attempt reset retires the oldest flown
  // ones to stay within it, so a long-played level does not slow down.
  int crowdMax = 60;
  Vec3 DOP{0};
  float FOV_mult = 1;
  Ref<GameObject> punch;
  Ref<GameObject> smoke;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("mainSlider", mainSlider);
    v.visit("slidervalue", slidervalue);
    v.visit("Paren", Paren);
    v.visit("gameover", gameover);
    v.visit("bonus", bonus);
    v.visit("landsubject", landsubject);
    v.visit("landbonus", landbonus);
    v.visit("landingscore", landingscore);
    v.visit("levelFinished", levelFinished);
    v.visit("CameraRain", CameraRain);
    v.visit("coinsound", coinsound);
    v.visit("levelover", levelover);
    v.visit("MoneyInd", MoneyInd);
    v.visit("StorePrefs", StorePrefs);
    v.visit("StoreV1", StoreV1);
    v.visit("StoreV2", StoreV2);
    v.visit("kaching", kaching);
    v.visit("canbuy", canbuy);
    v.visit("storePanel", storePanel);
    v.visit("cantap", cantap);
    v.visit("canjump", canjump);
    v.visit("launchfactor", launchfactor);
    v.visit("connectedMax", connectedMax);
    v.visit("flipfactor", flipfactor);
    v.visit("boostfactor", boostfactor);
    v.visit("bonuscoins", bonuscoins);
    v.visit("instore", instore);
    v.visit("dist3d", dist3d);
    v.visit("OuchSFX", OuchSFX);
    v.visit("JumpSFX", JumpSFX);
    v.visit("connectedbodies", connectedbodies);
    v.visit("ouches", ouches);
    v.visit("starTrail", starTrail);
    v.visit("confettitrail", confettitrail);
    v.visit("hitBlue", hitBlue);
    v.visit("stunexplo", stunexplo);
    v.visit("energy", energy);
    v.visit("TryButton", TryButton);
    v.visit("MainCanvas", MainCanvas);
    v.visit("NormalColor", NormalColor);
    v.visit("tutitems", tutitems);
    v.visit("extra", extra);
    v.visit("Terrains", Terrains);
    v.visit("castle", castle);
    v.visit("connectedflying", connectedflying);
    v.visit("pauseconnections", pauseconnections);
    v.visit("newpar", newpar);
    v.visit("warper", warper);
    v.visit("bodyslam", bodyslam);
    v.visit("trampoline", trampoline);
    v.visit("slide", slide);
    v.visit("landonce", landonce);
    v.visit("FlipText", FlipText);
    v.visit("MinionTemplate", MinionTemplate);
    v.visit("crowdMax", crowdMax);
    v.visit("DOP", DOP);
    v.visit("FOV_mult", FOV_mult);
    v.visit("punch", punch);
    v.visit("smoke", smoke);
  }

  // Every live minion this manager spawned, wherever it is now, in no
  // particular order: for a change that must reach each one without a walk of the scene.
  template <class Fn>
  void forEachMinion(Fn&& fn) const {
    for (const Ref<MinionSc>& m : spawned_)
      if (MinionSc* minion = m.get()) fn(*minion);
  }

 private:
  // What the attempt reset works on, found once when it begins.
  struct ResetScene {
    FollowTarget* rig;
    scoreSc* score;
    ProceduralManager* procedural;
  };
  // The start's steps, in order.
  void findSceneParts();
  void showLevel();
  ManSc* placeHeroAndCrowd();  // returns the hero
  void showFirstAim(ManSc* hero);
  void openStore();
  Routine attemptReset();
  void tearDownFlownAttempt(const ResetScene& at);
  ManSc* buildNextAttempt(const ResetScene& at);  // returns the new hero
  void turnCameraToHero(const ResetScene& at);
  void bringInterfaceBack(const ResetScene& at, ManSc* hero);
  void armLaunch();
  RoutineId resetRoutine_;
  bool resetAgain_ = false;  // a reset was asked for while one was running
  bool leavingAttempt_ = false;  // TryAgain ran; its advert or reset is on the way
  void paintHero(GameObject& man, bool applyVisibility);
  // The aim arrow, its ring and the spinning reticle (returned) come on for a new attempt.
  GameObject& showAim();
  // The result panels and the flight's money counter go.
  void hideResult();
  void spawnMinion(bool atStart);
  // "Minions", which holds the crowd; found once.
  Transform& crowdParent();
  void wireMinions(bool atStart);
  // The attempt reset's new minions, within crowdMax.
  void growCrowd();
  void buy(int ind, bool paid);
  // Affordability badges ("noti") of the six store items.
  void refreshBadges();
  // How many store items show after this many launches (cohort "UpgradesUI" also
  // sizes its list to them).
  int shownStoreItems(int attempts) const;
  void sizeStoreList(int attempts);

  Ref<GameObject> flipCount_;  // the count on screen now
  Ref<GameObject> crowdParent_;
  std::vector<Ref<MinionSc>> spawned_;  // every minion spawnMinion made; the dead drop out at a reset
};

}  // namespace cf::game
