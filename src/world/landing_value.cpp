/*
 * Holds the landing arithmetic as functions without stored state, so equal inputs give equal
 * results.
 */
#include "world/landing_value.h"

#include <cmath>
#include <cstdint>

#include "platform/core/format.h"
#include "platform/core/game_object.h"

namespace cf::game::landing {

// A y of 0.25 gives 2.5 and grade 2, while 0.75 gives 7.5 and grade 8.
int waterGrade(const Vec3& up) { return roundToEvenInt(std::fabs(up.y) * 10.0f); }

bool inLandingCorridor(const Vec3& p) { return p.z >= 15 && p.x >= -12 && p.x <= 12; }

float landingPlus(int L, int D) {
  const float factor = std::pow(1.1f, static_cast<float>(L)) - 1.0f;
  return roundToEven(factor * static_cast<float>(D));
}

// With L 2, D 100, bonus 10, landbonus 5 and bonuscoins 2, the plus is 21, the sum 136 and the
// reward 272.
int landingReward(int L, int D, int bonus, int landbonus, int bonuscoins) {
  // Summed in 64 bits: a far flight must not wrap the reward round to a debt.
  const float sum = landingPlus(L, D) + static_cast<float>(std::int64_t{bonus} + landbonus + D);
  return truncToInt(sum * static_cast<float>(bonuscoins));
}

Color badgeColor(int L) {
  // The thresholds are tested from the top down, so the first match decides.
  auto c = [](int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); };
  if (L >= 10) return c(155, 155, 255);
  if (L >= 8) return c(212, 175, 55);
  if (L >= 5) return c(192, 192, 192);
  return c(80, 50, 20);
}

int flyerPayout(float z) { return roundToEvenInt(feetFromZ(z)); }

Transform* minionRootOf(Transform& t) {
  for (Transform* p = &t; p; p = p->parent())
    if (p->gameObject().name().find("Minion") != std::string::npos) return p;
  return nullptr;
}

}  // namespace cf::game::landing
