// The CM panel's manager on "CMCanvas": the switch that turns every advert
// off when the panel's opener is in the scene, and the values the panel edits.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class CMManager : public BehaviourOf<CMManager> {
 public:
  // Decides the advertising switch before anything else starts.
  void awake() override;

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
};

}  // namespace cf::game
