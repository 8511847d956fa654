// The number on a distance marker, built from 3D glyph copies: seen from the
// launch site it reads the digits of `goal`, a gap, then the two unit glyphs.
// Slot n lies 0.425 x n world units along the label's left.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace cf::game {

class DistanceSc : public BehaviourOf<DistanceSc> {
 public:
  void update() override;

  // Rebuilds the label of `goal`.
  void DotheIt();

  static constexpr float kSlotWidth = 0.425f;  // world units
  static constexpr int kFirstDigitSlot = 3;

  std::vector<Ref<GameObject>> numbers;  // digits 0-9 at 0-9, unit glyphs at 10 and 11
  int goal = 0;                          // feet
  bool doit = false;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("numbers", numbers);
    v.visit("goal", goal);
    v.visit("doit", doit);
  }

 private:
  void place(int glyph, int slot);
};

}  // namespace cf::game
