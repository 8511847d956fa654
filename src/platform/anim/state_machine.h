// Runs a controller: holds the parameter values, picks the state by the
// transitions, advances its time and cross-fades from the previous pose.
#pragma once

#include <string_view>
#include <vector>

#include "platform/anim/controller.h"
#include "platform/anim/motions.h"
#include "platform/anim/parameters.h"
#include "platform/anim/pose.h"

namespace cf::anim {

class StateMachine {
 public:
  // `controller` must be valid (see validate); asserted.
  explicit StateMachine(ControllerRef controller);

  const ControllerDef& controller() const { return *controller_; }
  Parameters& parameters() { return params_; }
  const Parameters& parameters() const { return params_; }

  // Back to the entry state at time 0, fading in from `from` over `fade` seconds.
  void restart(const Pose& from, float fade);
  void restart();

  // Advances by dt seconds [>= 0] and returns the pose for this moment.
  const Pose& advance(float dt, const Proportions& body);
  const Pose& pose() const { return pose_; }

  int state() const { return current_.state; }
  std::string_view stateName() const { return controller_->states[current_.state].name; }
  bool isIn(std::string_view stateName) const { return this->stateName() == stateName; }
  float stateTime() const { return current_.time; }
  // Time / length of the present state (keeps growing for looping states).
  float normalizedTime() const;
  bool inTransition() const { return fadeLength_ > 0 && fadeTime_ < fadeLength_; }

 private:
  struct CompiledCondition {
    int parameter;
    Check test;
    float threshold;
  };
  struct CompiledTransition {
    int from;  // -1: any state
    int to;
    std::vector<CompiledCondition> when;
    float fade;
    bool triggered;  // has a trigger among its conditions
  };
  struct Playback {
    int state = 0;
    float time = 0;
    float phase = 0;
  };

  void compile();
  bool holds(const CompiledTransition& t) const;
  void take(const CompiledTransition& t);
  void enter(int state, float fade);
  bool tryTransitions();
  Drive drive() const;

  ControllerRef controller_;
  Parameters params_;
  std::vector<CompiledTransition> transitions_;
  std::vector<int> next_;  // per state: state after a one-pass end, -1 to hold
  int entry_ = 0;
  int forward_ = -1, turn_ = -1, vertical_ = -1, jumpLeg_ = -1;  // drive parameters

  Playback current_;
  Pose from_;  // pose faded out of
  float fadeTime_ = 0, fadeLength_ = 0;
  Pose pose_;
};

}  // namespace cf::anim
