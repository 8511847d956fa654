// The CM panel's manager on "CMCanvas": the switch that turns every advert
// off when the panel's opener is in the scene; the settings the panel edits
// (camera placements, field of view, colours, visibility, trails, arm fix),
// loaded into its widgets, saved to the progress store and applied to the
// scene; and the panel's own buttons.
#pragma once

#include "cm/cm_widgets.h"
#include "platform/core/behaviour.h"

namespace cf::game {

class CMManager : public BehaviourOf<CMManager> {
 public:
  static const MethodTable<CMManager>& methods();
  // Decides the advertising switch before anything else starts.
  void awake() override;
  // Loads the widgets; after this frame saves and applies them.
  void start() override;

  // Settings (cm_settings.cpp, cm_apply.cpp).
  void GetValues();
  void UpdateUI2();
  void ApplyUI();
  void Default();
  // After the end of the frame, UpdateUI2.
  void UpdateUI();

  // Paging (cm_manager.cpp).
  void Open();
  void Close();
  void Next();
  void Prev();
  // Copies the "all" switch to every interface switch, then saves and applies.
  void SetAll();

  // Colours (cm_colors.cpp): opens the picker on slot ind + 1.
  void ClickUI_Color(int ind);
  void ConfirmColor();
  void RevertColor();

  // Service buttons (cm_actions.cpp).
  void Go();
  void ResetUpgrades();
  void AddMoney();
  void Cohorter();

  bool allowads = true;
  bool sideview = false;
  int UIpick = 0;
  Ref<Transform> CPromo;
  Ref<Transform> CanvMain;
  Ref<Transform> reticle;
  bool armfix = false;
  bool trailon = true;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("allowads", allowads);
    v.visit("sideview", sideview);
    v.visit("UIpick", UIpick);
    v.visit("CPromo", CPromo);
    v.visit("CanvMain", CanvMain);
    v.visit("reticle", reticle);
    v.visit("armfix", armfix);
    v.visit("trailon", trailon);
  }

 private:
  Routine saveAfterFrame();
  Routine setAllRoutine();
  // Stores colour slot `slot` (1 to 5), reloads the widgets, saves and applies
  // after the frame and closes the picker.
  void keepColor(int slot, const Color& c);
  void applyVisibility();
  void applyColors();
  void applyCamera();
  // The panel's pages and widgets exist (false in a scene with a bare opener).
  bool hasPanel_ = false;
  cm::PanelWidgets w_;
};

}  // namespace cf::game
