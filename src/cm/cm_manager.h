// The CM panel's manager on "CMCanvas": the switch that turns every advert
// off when the panel's opener is in the scene, and the values the panel edits.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class CMManager : public BehaviourOf<CMManager> {
 public:
  void fields(FieldVisitor& v) override;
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
};

}  // namespace cf::game
