// The controllers the game's characters use, with the parameter names the
// game feeds them.
#pragma once

#include "platform/anim/controller.h"

namespace cf::anim {

// The hero on the rope: hangs, "Aiming" (bool) draws the knees up, the
// trigger "Jump" plays the 1.5 s jump off the ring and holds its end.
ControllerRef heroController();

// A minion: grounded locomotion fed by "Forward", "Turn", "Crouch",
// "OnGround", "Jump" (vertical speed, float) and "JumpLeg"; the triggers
// "Slide" and "Dance" from any state.
ControllerRef minionController();

// The swimming figure: swims; "Falling" (bool) flails instead.
ControllerRef swimController();

}  // namespace cf::anim
