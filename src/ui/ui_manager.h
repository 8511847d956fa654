// The main canvas' own buttons: settings with the sound and vibration
// switches, consent, the banner and its backdrop, hiding "Settings" during an
// attempt, and the store layout of the "Enhanced" cohort.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace cf::game {

class UIManager : public BehaviourOf<UIManager> {
 public:
  static const MethodTable<UIManager>& methods();
  void start() override;

  void PressSettings();
  void CloseButton();
  void ChangeSetting(const std::string& type);
  void PressPrivacy();
  void ShowMyBanner();
  void BannerDisplayed(float height);
  void HideButtons();
  void ShowButtons();
  void GetCohorts();
  void Secret();
  // Rewarded offers (ui_offers.cpp).
  void CreateRV_1();  // the free-upgrade offer
  void ClickRV_1(int index);
  void ClickRV_2();
  void ClickRV_3();
  void RV_Callback_1(bool success);
  void RV_Callback_2(bool success);
  void RV_Callback_3(bool success);

  Ref<Transform> MainCanvas;
  Ref<GameObject> RV_1, RV_2, RV_3;  // offer button templates
  Ref<GameObject> trampolineG;       // golden trampoline template
  int RVupgradechoice = -9;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("MainCanvas", MainCanvas);
    v.visit("RV_1", RV_1);
    v.visit("RV_2", RV_2);
    v.visit("RV_3", RV_3);
    v.visit("trampolineG", trampolineG);
    v.visit("RVupgradechoice", RVupgradechoice);
  }

 private:
  Transform& canvas();
  // Cohort "Enhanced" offers items 0, 2 and 5 only, in the places of 3, 4 and 5.
  void relayStoreEnhanced();
  // One settings row ("PanelVol", "PanelHap") showing `on`.
  void drawSwitch(GameObject& row, bool on);
};

}  // namespace cf::game
