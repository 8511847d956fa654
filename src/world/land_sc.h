// The water's landing trigger: grades a water landing 0 to 10, pays it through
// GameManager::DoCoins and ends the attempt. In cohort "WaterBounce" the main
// minion first skips over the water up to two times in an attempt: the water
// tiles each carry one, and they share the skips. When several minions fly,
// the one that comes down hands the camera to the next.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace cf::game {

class GameManager;
class MinionSc;

class LandSc : public BehaviourOf<LandSc> {
 public:
  static const MethodTable<LandSc>& methods();
  void start() override;
  void onTriggerEnter(physics::Collider& other) override;
  // Ends the 0.5 s lock after an accepted contact (timed call "MakeHit").
  void MakeHit() { canthit = false; }
  // Bounces are possible again (the attempt reset).
  void resetBounces() {
    canbounce = true;
    bouncepower = 0.125f;
  }
  // The main minion sank below the water without a landing contact (its
  // bones were already inside the volume): it lands here all the same.
  void landSunk(MinionSc& sunk);

  Ref<Transform> par;
  Ref<GameObject> MainCanvas;
  float timer = -9999;        // game seconds of the last water bounce
  bool canbounce = true;
  float bouncepower = 0.125f;  // halved after each bounce; at 0.03125 the bouncing ends
  bool canthit = false;
  Ref<GameManager> myManager;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("par", par);
    v.visit("MainCanvas", MainCanvas);
    v.visit("timer", timer);
    v.visit("canbounce", canbounce);
    v.visit("bouncepower", bouncepower);
    v.visit("canthit", canthit);
    v.visit("myManager", myManager);
  }

 private:
  bool handOver(MinionSc& landing, physics::Collider& bone);
  // True when the contact was used up by the bouncing (no landing follows).
  bool waterBounce(MinionSc& landing, physics::Collider& bone, bool mainLanding);
  void waterLanding(MinionSc& landing, bool mainLanding);
  // Every water tile takes over this one's skip state: the skips belong to
  // the attempt, not to the tile the minion happens to touch.
  void shareBounces();
};

}  // namespace cf::game
