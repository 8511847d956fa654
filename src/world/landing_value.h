// What a landing is worth: the water grade, the landing corridor, the reward
// and its badge, the flyer payout. Pure rules shared by the landing zones, the
// minion and the GameManager's reward.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace cf {
class Transform;
}

namespace cf::game::landing {

// Grade 0 to 10 of a body whose normalised up axis is `up`: |up.y| x 10,
// halves to even (upright or upside down 10, flat 0).
int waterGrade(const Vec3& up);

// The landing corridor: z >= 15 and -12 <= x <= 12 (world units). A crash
// outside it kills.
bool inLandingCorridor(const Vec3& p);

// Landing coins P for landing value L (0 to 11) over D feet:
// nearest-even((1.1^L - 1) x D) in single precision.
float landingPlus(int L, int D);

// The reward R = trunc((P + bonus + landbonus + D) x bonuscoins).
int landingReward(int L, int D, int bonus, int landbonus, int bonuscoins);

// Badge colour of landing value L: top grade (10, 11), gold (8, 9), silver
// (5 to 7), bronze (4 and below).
Color badgeColor(int L);
// The top grade also lights the badge's second image.
inline bool badgeGlows(int L) { return L >= 10; }

// Coins paid to a flyer standing at world z: its distance in feet, halves to even.
int flyerPayout(float z);

// The minion root above a bone: the first object from `t` upwards whose name
// contains "Minion"; null if none.
Transform* minionRootOf(Transform& t);

}  // namespace cf::game::landing
