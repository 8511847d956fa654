// Moves and turns its object at constant rates; on the aim reticle it also
// keeps the object on the line x = 0.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace cf::game {

struct VectorAndSpace {
  Vec3 value{0};
  Space space = Space::Self;
};

class AutoMoveAndRotate : public BehaviourOf<AutoMoveAndRotate> {
 public:
  static const MethodTable<AutoMoveAndRotate>& methods();
  void start() override;
  void update() override;
  // Stops the turning.
  void DoP();

  VectorAndSpace moveUnitsPerSecond;      // world units per second
  VectorAndSpace rotateDegreesPerSecond;  // degrees per second
  bool ignoreTimescale = false;
  float m_LastRealTime = 0;  // seconds
  bool isreticle = false;
  bool isPurple = false;
  Vec3 temppos{0};

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("moveUnitsPerSecond", moveUnitsPerSecond.value);
    v.visit("rotateDegreesPerSecond", rotateDegreesPerSecond.value);
    v.visit("ignoreTimescale", ignoreTimescale);
    v.visit("m_LastRealTime", m_LastRealTime);
    v.visit("isreticle", isreticle);
    v.visit("isPurple", isPurple);
    v.visit("temppos", temppos);
  }
};

}  // namespace cf::game
