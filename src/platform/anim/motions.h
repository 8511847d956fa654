// The procedural motions: each is a function of its time (or cycle phase)
// and the locomotion drive, giving the pose of every bone. No clips, no
// assets; angles are written against the rest pose of pose.h.
#pragma once

#include "platform/anim/controller.h"
#include "platform/anim/pose.h"

namespace cf::anim {

// Sizes of the bound skeleton that the motions scale by.
struct Proportions {
  float legLength = 0.9f;  // hip joint to ankle, world units [> 0]
};

// The locomotion values a controller feeds (missing parameters read 0).
struct Drive {
  float forward = 0;   // "Forward": 0 still, 0.5 walk, 1 run
  float turn = 0;      // "Turn": -1 hard left .. 1 hard right
  float vertical = 0;  // "Jump" as a float: vertical speed while airborne (units/s)
  float jumpLeg = 0;   // "JumpLeg": -1 left leg leads .. 1 right leg leads
};

struct MotionInput {
  float time = 0;        // seconds since the state began (animator speed applied)
  float phase = 0;       // cycles since the state began, for cyclic motions
  float normalized = 0;  // time / length for one-pass motions, in [0, 1]
  Drive drive;
  Proportions body;
};

Pose evaluate(Motion motion, const MotionInput& in);

// Cycles per second a state's phase advances at; `length` is the state's length.
float cycleRate(Motion motion, float length, const Drive& drive, const Proportions& body);

}  // namespace cf::anim
