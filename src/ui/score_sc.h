// The flight HUD: distance in feet, the level bar, the landing grade and the
// level-complete sequence. One per game scene.
#pragma once

#include <string>

#include "platform/core/behaviour.h"

namespace cf::ui {
class Text;
}

namespace cf::game {

class GameManager;

class scoreSc : public BehaviourOf<scoreSc> {
 public:
  void start() override;
  void update() override;

  Ref<Transform> target;
  Ref<GameObject> MainCanvas;
  Ref<ui::Text> target2;
  Ref<ui::Text> target3;
  bool once = true;
  Ref<GameManager> myMan;
  float furthest = 0;  // feet
  bool level_over = false;
  bool endonce = true;
  std::string landingscore = "?";
  float targetdistance = 0;  // world z

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("target", target);
    v.visit("MainCanvas", MainCanvas);
    v.visit("target2", target2);
    v.visit("target3", target3);
    v.visit("once", once);
    v.visit("myMan", myMan);
    v.visit("furthest", furthest);
    v.visit("level_over", level_over);
    v.visit("endonce", endonce);
    v.visit("landingscore", landingscore);
    v.visit("targetdistance", targetdistance);
  }

 private:
  void track(GameManager& gm);
  void goalInFlight(GameManager& gm);
  void levelComplete(GameManager& gm);
  bool targetSliding() const;
};

}  // namespace cf::game
