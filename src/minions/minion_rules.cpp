/*
 * Turns distances, speeds and flip counts into the crowd's decisions and forces. The functions
 * keep no state, so results depend on the arguments and constants alone. The gauge formulas form a
 * chain: the red channel from gaugeColor is what needleRoll and launchForce expect.
 */
#include "minions/minion_rules.h"

#include <algorithm>
#include <cmath>

namespace cf::game::crowd {

int closestHandIndex(const Vec3& head, const Vec3& hand0, const Vec3& hand1) {
  return glm::distance(head, hand0) < glm::distance(head, hand1) ? 0 : 1;
}

// A hero hand closer than 1 is decided by heroCarries alone; one at 2 is refused, because the
// wider reach is for minions' grab points.
bool wantsToTakeHold(const CatchInput& in) {
  if (in.distance < kGripHeroDistance && in.heroHand) return !in.heroCarries;
  return in.distance < kGripMinionDistance && !in.heroHand && !in.ownerBusy &&
         in.handY - kAboveHeadMargin > in.headY;
}

// White at 0, pure green from 2 upward, pure red from -2 downward.
Color gaugeColor(float v) {
  const float half = 0.5f * v;
  return {std::clamp(1 - half, 0.0f, 1.0f), std::clamp(half + 1, 0.0f, 1.0f),
          std::clamp(1 - std::abs(half), 0.0f, 1.0f), 1};
}

float needleRoll(float red) { return (1 - red) * 145 * -2 + 145; }

float launchForce(float red, float launchfactor) { return (1 - red) * 35 * launchfactor + 35; }

// Needs h at or above the water and g below zero, or the root's argument turns negative.
float timeToSplash(float h, float g) { return std::sqrt((h - kWaterLevel) * -2 / g); }

TrampolineOfferTiming trampolineOfferTiming(float timetosplash) {
  if (timetosplash > 5) return {timetosplash - 5, 5};
  return {0, timetosplash};
}

float flipSpinPerStep(int realflips, float flipfactor) {
  return 0.25f * static_cast<float>(std::min(5, realflips)) + 0.75f * flipfactor;
}

float boostForce(float boostfactor) { return (boostfactor * 0.25f + 1) * 30; }

// Earlier flips 0, 1, 2 give 0, 1, -1, then the cycle repeats.
int flipIndicator(int realflipsBefore) {
  const int k = (realflipsBefore + 1) % 3;
  return k >= 1 ? k - 1 : -1;
}

bool swipeMoves(float change) { return std::abs(change) > kSwipeDeadBand; }

float swipeX(float startX, float change) { return startX + change * 10 * 2.5f; }

float clampToCorridor(float x) { return std::clamp(x, -kCorridorHalfWidth, kCorridorHalfWidth); }

}  // namespace cf::game::crowd
