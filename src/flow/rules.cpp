#include "flow/rules.h"

#include <algorithm>
#include <cmath>

namespace cf::game::rules {

int levelGoalFeet(int level) { return level < 5 ? level * 500 : 2000; }

int visibleStoreItems(int attempts, bool allowAds) {
  if (!allowAds) return 6;
  return std::clamp(attempts / 2, 0, 6);
}

float heroRigY(int height, float extra) {
  const float h = static_cast<float>(height - 1);
  return h * 2.5f - 20.0f - extra;
}

int ropeNumber(int height) { return std::clamp(height, 1, 18); }

Vec3 aimFromReticleYaw(float y) {
  const float c = std::cos(y * 0.017453292f);
  float match;
  if (y > 270) match = (360 - y) * 0.25f;
  else if (y > 180) match = (y - 180) * 0.25f;
  else if (y > 90) match = (180 - y) * -0.25f;
  else match = y * -0.25f;
  return {(c - 1) * -10.0f, match, 0};
}

bool releasePressInPlay(float pressY, int screenHeight) { return pressY < screenHeight - screenHeight / 5; }

int storePrice(float v1, float v2, int n) {
  // Capped so that 100 x the price fits an int: such a price prints with an
  // exponent, which the store cannot read, so the item cannot be bought.
  constexpr float kMaxHundreds = 21'000'000.0f;
  float raw = std::pow(v1, static_cast<float>(n)) * v2 / 100.0f;
  if (!(raw <= kMaxHundreds)) raw = kMaxHundreds;
  return 100 * static_cast<int>(std::nearbyint(raw));
}

int storeMaxLevel(int item) { return item == 4 ? 5 : 18; }

LaunchRating launchRating(float gaugeRed) {
  const float q = 1 - gaugeRed;
  if (q < 0.25f) return LaunchRating::Bad;
  if (q < 0.5f) return LaunchRating::Good;
  if (q < 0.75f) return LaunchRating::Great;
  return LaunchRating::Perfect;
}

}  // namespace cf::game::rules
