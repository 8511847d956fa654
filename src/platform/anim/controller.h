// What an animator plays, as data: parameters, states (each a procedural
// motion), and the transitions between them with their cross-fade times.
// Shared by reference between animators, so templates copy it for free.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/parameters.h"

namespace cf::anim {

// The procedural poses a state can play (see motions.h).
enum class Motion {
  Idle,        // standing, breathing
  Locomotion,  // idle, walk and run blended by "Forward", leaning and turning by "Turn"
  Crouch,      // crouched, walking by "Forward"
  Airborne,    // off the ground: tucks by "Jump" (vertical speed), leads with "JumpLeg"
  Hang,        // hanging from the hands above the head
  Aim,         // hanging with the knees drawn up, ready to jump
  Jump,        // from hanging: pull up, kick forward, let go (one pass)
  Fall,        // flailing in free fall
  Swim,        // breaststroke at the surface
  Dance,       // arms up, bouncing
  Slide,       // sitting, legs forward, arms up
};

struct StateDef {
  std::string name;
  Motion motion = Motion::Idle;
  bool loop = true;
  float length = 1;      // seconds of one pass of a non-looping state, or one cycle [> 0]
  std::string next;      // after a non-looping pass; empty holds the last pose
  float nextFade = 0.25f;  // seconds
};

enum class Check {
  IsTrue,   // bool set, or trigger set (the trigger is used up when the transition fires)
  IsFalse,  // bool clear
  Greater,  // float or int above the threshold
  Less,     // below it
};

struct Condition {
  std::string parameter;
  Check test = Check::IsTrue;
  float threshold = 0;
};

struct TransitionDef {
  std::string from;              // empty: from any state
  std::string to;
  std::vector<Condition> when;   // all must hold [not empty]
  float fade = 0.25f;            // seconds of cross-fade [>= 0]
};

struct ControllerDef {
  std::vector<ParameterDef> parameters;
  std::vector<StateDef> states;          // [not empty]
  std::vector<TransitionDef> transitions;  // tried in order, any-state ones first
  std::string entry;                     // empty: the first state
};

using ControllerRef = std::shared_ptr<const ControllerDef>;

// The first thing wrong with `def` (unknown state or parameter, a test that
// does not fit the parameter's type...), or empty when it is sound.
std::string validate(const ControllerDef& def);

}  // namespace cf::anim
