// A trampoline on the landing plain (y = -35): throws a falling rag-doll minion
// back into the air (power 0.95, golden "G" 1.5), or as a slider makes it slide
// and spring off. The castle's own trampoline pushes the castle 50 units on.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace cf::game {

class GameManager;

class TrampolineSc : public BehaviourOf<TrampolineSc> {
 public:
  static const MethodTable<TrampolineSc>& methods();
  void awake() override;
  void start() override;
  void onTriggerEnter(physics::Collider& other) override;
  // Ends the 1 s lock after a contact (timed call "DoOnce"; also the attempt reset).
  void DoOnce() { once = false; }

  static constexpr float kPlainY = -35;  // world y the trampolines settle at
  static constexpr float kCastleStep = 50;  // world units the castle moves per hit

  Ref<Transform> target;  // body root of the minion that took hold of the hero
  bool golden = false;
  bool dead = false;
  Ref<GameManager> myMan;
  Vec3 newpos{0};
  bool isSlider = false;
  bool once = false;
  float birthDate = 0;  // game seconds at creation, -9 for a golden one

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("target", target);
    v.visit("golden", golden);
    v.visit("dead", dead);
    v.visit("myMan", myMan);
    v.visit("newpos", newpos);
    v.visit("isSlider", isSlider);
    v.visit("once", once);
    v.visit("birthDate", birthDate);
  }
};

}  // namespace cf::game
