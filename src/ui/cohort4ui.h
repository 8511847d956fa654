// The world-progress card of cohort "Enhanced", shown after a water landing:
// this world's picture on the left, the next world's on the right, and a bar
// that counts up to the distance flown in this level.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace cf::game {

class cohort4UI : public BehaviourOf<cohort4UI> {
 public:
  static const MethodTable<cohort4UI>& methods();
  void start() override;

  // Pops the card up (scale 0 to 1.2 over 0.5 s), then counts the bar up.
  void DoIt();

  // Picture names of worlds 1 to 9, by world number - 1; needs all nine.
  std::vector<std::string> levels;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("levels", levels);
  }

 private:
  void countUp();
};

// Pictures of the card for world `nextterr`: this world, then the one after
// (world 9 is followed by world 1). Worlds outside 1 to 9 show as world 1.
struct WorldCard {
  int left = 0, right = 1;  // indices into levels
};
WorldCard worldCard(int nextterr);

}  // namespace cf::game
