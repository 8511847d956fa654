// The animator: plays a controller's procedural poses on the humanoid
// skeleton below its object, with parameters, playback speed, root motion,
// a body position and IK goals for the hands and feet.
//
// Each frame, in the animation phase (see animation_system.h):
//   1. the controller takes its transitions and advances (time x speed),
//   2. root motion moves the object when applyRootMotion is on,
//   3. the pose is written onto the bone transforms,
//   4. onAnimatorIK(0) runs on every enabled behaviour of the object,
//   5. two-bone IK moves each limb with a goal weight above 0,
//   6. attached followers are put back on their bones,
//   7. the IK goals are cleared: they hold for one frame, so a hook sets
//      them every frame it wants them.
// While the animator runs it owns the bone transforms; kinematic body parts
// follow them. Disabled, it leaves them where they are (to physics, for a
// rag doll). Enabled again, it starts over in the entry state and fades in
// from the pose the bones are in.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/bone.h"
#include "platform/anim/rig.h"
#include "platform/anim/state_machine.h"
#include "platform/core/component.h"

namespace cf {
class Behaviour;
}

namespace cf::anim {

class AnimationSystem;

class Animator : public ComponentOf<Animator> {
 public:
  Animator() = default;
  explicit Animator(ControllerRef controller);
  Animator(const Animator& other);
  ~Animator() override;

  // Controller ------------------------------------------------------------
  // Replaces what the animator plays; the parameters start from their
  // initial values. Null leaves it playing nothing.
  void setController(ControllerRef controller);
  const ControllerDef* controller() const { return machine_ ? &machine_->controller() : nullptr; }

  // Parameters: a name the controller lacks, or of another type, is reported
  // once on stderr and otherwise ignored (reads give false / 0).
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  // Approaches `value` over about `dampTime` seconds, stepped by `deltaTime`.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  // A trigger stays set until a transition uses it (or resetTrigger).
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const;

  // Playback --------------------------------------------------------------
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }  // 1 normal, 0 frozen [>= 0; less acts as 0]
  bool applyRootMotion() const { return applyRootMotion_; }
  void setApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  // The state playing now ("" without a controller).
  std::string_view currentState() const;
  bool isInState(std::string_view state) const { return currentState() == state; }
  float stateTime() const { return machine_ ? machine_->stateTime() : 0; }
  bool isInTransition() const { return machine_ && machine_->inTransition(); }

  // Root motion of the last frame, whether applied or not (world units).
  const Vec3& deltaPosition() const { return deltaPosition_; }
  const Quat& deltaRotation() const { return deltaRotation_; }
  const Vec3& velocity() const { return velocity_; }

  // Body ------------------------------------------------------------------
  // World position of the hips (the object's position when there are none).
  Vec3 bodyPosition() const;
  // Puts the hips there: at once inside onAnimatorIK, else on the next pose
  // (for that one frame; the pose takes them back afterwards).
  void setBodyPosition(const Vec3& worldPosition);

  // Inverse kinematics (world positions; weights clamped to [0, 1]) --------
  void setIKPosition(IKGoal goal, const Vec3& worldPosition);
  void setIKPositionWeight(IKGoal goal, float weight);
  Vec3 getIKPosition(IKGoal goal) const { return ik_[static_cast<int>(goal)].position; }
  float getIKPositionWeight(IKGoal goal) const { return ik_[static_cast<int>(goal)].weight; }

  // Skeleton --------------------------------------------------------------
  // The bone's transform (binding the skeleton first if needed); null if absent.
  Transform* boneTransform(Bone bone);
  // Binds again, taking the bones' present poses as the rest pose.
  void rebind();
  // Keeps `follower` at its present pose relative to `target` after every
  // pose (grab points that ride on a hand while the body is animated).
  void attach(Transform& follower, Transform& target);

  // Engine side -----------------------------------------------------------
  // One frame of dt game seconds (steps 1 to 7 above).
  void tick(float dt);
  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimationSystem;
  struct Goal {
    Vec3 position{0};
    float weight = 0;
  };
  struct Attachment {
    Ref<Transform> follower;
    Ref<Transform> target;
    Vec3 offset{0};             // in the target's frame
    Quat rotation{1, 0, 0, 0};  // relative to the target
  };
  void ensureBound();
  int parameter(std::string_view name, ParamType type) const;
  void applyRoot(const RootMotion& root, float playDt, float dt);
  void callIKHooks();
  void placeFollowers();

  std::optional<StateMachine> machine_;
  float speed_ = 1;
  bool applyRootMotion_ = false;
  Rig rig_;
  std::vector<Attachment> attachments_;
  std::array<Goal, kIKGoalCount> ik_{};
  std::optional<Vec3> pendingBody_;
  bool inIKPass_ = false;
  std::vector<Behaviour*> ikHooks_;  // reused by callIKHooks
  bool posed_ = false;        // has written a pose since it was made
  bool restartPending_ = false;
  Vec3 deltaPosition_{0};
  Quat deltaRotation_{1, 0, 0, 0};
  Vec3 velocity_{0};
  mutable std::vector<std::string> reported_;  // bad parameter names already reported

  // The animation system this animator is listed in; never copied.
  struct Membership {
    AnimationSystem* system = nullptr;
    Membership() = default;
    Membership(const Membership&) {}
    Membership& operator=(const Membership&) { return *this; }
  } membership_;
};

}  // namespace cf::anim
