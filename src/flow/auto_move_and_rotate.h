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
  void fields(FieldVisitor& v) override;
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
};

}  // namespace cf::game
