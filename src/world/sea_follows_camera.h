// Moves the sea forward under a camera that has flown past the middle of it,
// in whole steps of its grid, so the swells (worked out in world space) do not
// slide: a long flight otherwise landed past the sea's far end, over the bare
// sky. It never moves back behind where it was laid out. Look only.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::game {

class SeaFollowsCamera : public BehaviourOf<SeaFollowsCamera> {
 public:
  void start() override;
  void lateUpdate() override;

  float step = 8;     // world units: the sea grid's cell along z
  float ahead = 250;  // world units of sea kept ahead of the camera past its middle

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("step", step);
    v.visit("ahead", ahead);
  }

 private:
  Ref<Transform> camera_;  // found once: no scene search per frame
  float laidOutZ_ = 0;
};

}  // namespace cf::game
