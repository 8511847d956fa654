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
  void fields(FieldVisitor& v) override;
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

 private:
  void track(GameManager& gm);
  void goalInFlight(GameManager& gm);
  void levelComplete(GameManager& gm);
  bool targetSliding() const;
};

}  // namespace cf::game
