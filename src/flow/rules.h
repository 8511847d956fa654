// Small rules of the game flow, kept apart from the behaviours that apply them.
#pragma once

#include "platform/core/math.h"

namespace cf::game::rules {

// Distance goal of a level in feet: 500 per level up to level 4, then 2000.
int levelGoalFeet(int level);

// How many of the six store items show after `attempts` launches: one per two
// attempts while adverts run, all of them when adverts are off.
int visibleStoreItems(int attempts, bool allowAds);

// World y of the hero rig for a bought height level, lowered by `extra`.
float heroRigY(int height, float extra);

// Rope number (1 to 18) for a bought height level.
int ropeNumber(int height);

// Rig rotation (pitch, yaw, roll degrees) of the default aim for a reticle yaw in [0, 360).
Vec3 aimFromReticleYaw(float reticleYaw);

// A release press counts only below the top fifth of the screen (integer fifth).
bool releasePressInPlay(float pressY, int screenHeight);

// Price in coins of buying level n + 1 of a store item with base v1 and factor v2.
int storePrice(float v1, float v2, int n);
// Highest level of store item i (the number of minions that may hang on stops at 5).
int storeMaxLevel(int item);

enum class LaunchRating { Bad, Good, Great, Perfect };
// Rating from the gauge's red channel r: grade q = 1 - r.
LaunchRating launchRating(float gaugeRed);

}  // namespace cf::game::rules
