// The crowd's small formulas, kept apart from the behaviours that apply them
// so that each can be checked on its own. World units, seconds, degrees.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace cf::game::crowd {

// Catching ------------------------------------------------------------------
inline constexpr float kGripHeroDistance = 1.0f;     // a hero hand is taken from closer than this
inline constexpr float kGripMinionDistance = 2.75f;  // a minion's grab point from closer than this
inline constexpr float kAboveHeadMargin = 0.05f;     // a minion's grab point must be this far above the head

// Index (0 or 1) of the grab point nearer to `head`; on equal distances the second.
int closestHandIndex(const Vec3& head, const Vec3& hand0, const Vec3& hand1);

struct CatchInput {
  float distance = 0;        // head to the closest grab point
  bool heroHand = false;     // the grab point belongs to the hero rig
  bool heroCarries = false;  // the hero already holds a minion
  bool ownerBusy = false;    // the grab point's minion holds one, is flying or no longer hangs
  float handY = 0;           // world height of the grab point
  float headY = 0;           // world height of the head
};
// Whether the catch test takes hold (the limit and the pause are checked later).
bool wantsToTakeHold(const CatchInput& in);

// Swing gauge ---------------------------------------------------------------
// Colour of the gauge for a mean forward speed (units per second).
Color gaugeColor(float avVelocity);
// Needle roll in degrees for the gauge's red channel: +145 at 1, -145 at 0.
float needleRoll(float red);
// Force per body, on the up and forward axes, thrown at the release.
float launchForce(float red, float launchfactor);

// Flight ------------------------------------------------------------------
inline constexpr float kWaterLevel = -38.37f;
// Free-fall seconds from height h to the water under gravity g (negative).
float timeToSplash(float h, float g);
// The golden-trampoline offer for a flight that splashes in `timetosplash`
// seconds: shown after `delay`, counting down over `seconds`, so that it
// empties at the splash and never runs longer than five seconds.
struct TrampolineOfferTiming {
  float delay, seconds;
};
TrampolineOfferTiming trampolineOfferTiming(float timetosplash);
// Degrees the drive turns the body root in one physics step.
float flipSpinPerStep(int realflips, float flipfactor);
// Forward force per body of the triple-flip boost.
float boostForce(float boostfactor);
// Indicator lit by a completed flip (0, 1), or -1 for the boost flip.
int flipIndicator(int realflipsBefore);
// Swipe steering: the new x, or `fallbackX` while the swipe is within the dead band.
inline constexpr float kSwipeDeadBand = 0.05f;
inline constexpr float kSwipeReach = 25.0f;  // units for a swipe across the whole screen
bool swipeMoves(float change);
float swipeX(float startX, float change);
// Followers keep within the landing corridor.
inline constexpr float kCorridorHalfWidth = 12.0f;
float clampToCorridor(float x);

}  // namespace cf::game::crowd
