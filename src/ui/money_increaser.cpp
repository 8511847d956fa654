/*
 * Counts a shown number up to its goal, quickly while far off and slowing as it gets near.
 */
#include "ui/money_increaser.h"

#include <algorithm>

#include "kit/services.h"
#include "flow/ui_access.h"
#include "platform/core/format.h"

namespace cf::game {

void MoneyIncreaser::update() {
  if (curr < goal) {
    // The floor of 1 keeps the pace at 5 coins a second or more, so the count ends; the next frame
    // cuts any overshoot.
    curr += std::max(1.0f, goal - curr) * clock(*this).deltaTime * 5;
  } else if (curr > goal) {
    curr = goal;
  } else {
    return;
  }
  setText(gameObject(), formatNumber(curr, "n0"));
}

}  // namespace cf::game
