/*
 * Rebuilds the row of glyphs when `doit` is raised, lowering the flag first so that one request
 * gives one rebuild. A goal below 1 leaves the unit glyphs alone.
 */
#include "world/distance_sc.h"

#include "platform/core/scene.h"

namespace cf::game {

void DistanceSc::update() {
  if (!doit) return;
  doit = false;
  DotheIt();
}

void DistanceSc::DotheIt() {
  // Fresh label, the unit glyphs first.
  for (Transform* child : transform().children()) scene().destroy(child->gameObject());
  place(11, 0);
  place(10, 1);
  // Digits from the least significant, slot 2 left as a gap.
  if (goal < 1) return;
  int value = goal;
  int slot = kFirstDigitSlot;
  // Goal 250 puts 0 in slot 3, 5 in slot 4 and 2 in slot 5, then stops because 2 is the last
  // digit.
  while (true) {
    place(value % 10, slot++);
    if (value <= 9) break;
    value /= 10;
  }
}

void DistanceSc::place(int glyph, int slot) {
  if (glyph < 0 || glyph >= static_cast<int>(numbers.size()) || !numbers[glyph]) return;
  const Vec3 at = transform().position() + transform().right() * (-kSlotWidth * slot);
  GameObject& g = scene().instantiate(*numbers[glyph], at, Quat(1, 0, 0, 0), &transform());
  g.setActive(true);
  g.transform().setLocalScale(Vec3(1));
  g.transform().setLocalEulerAngles({0, 180, 0});
}

}  // namespace cf::game
