/*
 * Turns a state machine's poses into bone transforms, one tick at a time. Between ticks the
 * setters only store input: parameter values go into the machine, while goals and a body position
 * wait in members until tick uses them. Enabling lists the animator with the AnimationSystem and
 * asks for a restart, which the next tick carries out once the skeleton is bound. Within tick the
 * order matters, because each step works on the bone positions the previous one left.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cstdio>

#include "platform/anim/animation_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace cf::anim {
namespace {

// Seconds over which a re-enabled animator blends from where the bones are.
constexpr float kEnableFade = 0.2f;

const char* paramTypeName(ParamType t) {
  switch (t) {
    case ParamType::Bool: return "bool";
    case ParamType::Float: return "float";
    case ParamType::Int: return "int";
    case ParamType::Trigger: return "trigger";
  }
  return "?";
}

// A skeleton nested in this one (a posed copy with an animator of its own)
// belongs to that animator.
bool ownsSkeleton(const Transform& t) { return t.gameObject().getComponent<Animator>() != nullptr; }

}  // namespace

Animator::Animator(ControllerRef controller) { setController(std::move(controller)); }

// The machine, rig and attachments are copied, so a copy starts from the same parameter values. IK
// goals, a waiting body position, root motion and reported names start fresh, and membership_
// stays empty until the copy's own onEnable joins a system. Copying posed_ lets a copy of a posed
// character fade in from the bones it was copied with.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      machine_(other.machine_),
      speed_(other.speed_),
      applyRootMotion_(other.applyRootMotion_),
      rig_(other.rig_),
      attachments_(other.attachments_),
      posed_(other.posed_) {}

Animator::~Animator() { AnimationSystem::leave(*this); }

void Animator::setController(ControllerRef controller) {
  if (controller)
    machine_.emplace(std::move(controller));
  else
    machine_.reset();
}

// Gives -1 both for an unusable name and for a missing controller, so callers that check i >= 0
// may then use machine_ without testing it. A missing controller is not reported.
int Animator::parameter(std::string_view name, ParamType type) const {
  if (!machine_) return -1;
  const int i = machine_->parameters().find(name, type);
  if (i >= 0) return i;
  // Names are remembered without their type: asking for "Speed" first as a bool and then as an int
  // prints one message. The list is mutable so that the const getters can report too.
  if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.emplace_back(name);
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "animator on \"%s\": no %s parameter \"%.*s\"\n",
                 hasOwner() ? gameObject().name().c_str() : "?", paramTypeName(type),
                 static_cast<int>(name.size()), name.data());
  }
  return -1;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameter(name, ParamType::Bool); i >= 0) machine_->parameters().set(i, value ? 1.0f : 0.0f);
}
bool Animator::getBool(std::string_view name) const {
  const int i = parameter(name, ParamType::Bool);
  return i >= 0 && machine_->parameters().flag(i);
}
void Animator::setFloat(std::string_view name, float value) {
  if (int i = parameter(name, ParamType::Float); i >= 0) machine_->parameters().set(i, value);
}
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (int i = parameter(name, ParamType::Float); i >= 0)
    machine_->parameters().damp(i, value, dampTime, deltaTime);
}
float Animator::getFloat(std::string_view name) const {
  const int i = parameter(name, ParamType::Float);
  return i >= 0 ? machine_->parameters().value(i) : 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
  // The value travels as a float, which holds whole numbers exactly up to 16777216.
  if (int i = parameter(name, ParamType::Int); i >= 0) machine_->parameters().set(i, static_cast<float>(value));
}
int Animator::getInteger(std::string_view name) const {
  const int i = parameter(name, ParamType::Int);
  return i >= 0 ? machine_->parameters().integer(i) : 0;
}
void Animator::setTrigger(std::string_view name) {
  if (int i = parameter(name, ParamType::Trigger); i >= 0) machine_->parameters().set(i, 1);
}
void Animator::resetTrigger(std::string_view name) {
  if (int i = parameter(name, ParamType::Trigger); i >= 0) machine_->parameters().set(i, 0);
}
// Searches by name alone and reports nothing, so it suits probing for optional parameters.
bool Animator::hasParameter(std::string_view name) const {
  return machine_ && machine_->parameters().find(name) >= 0;
}

std::string_view Animator::currentState() const { return machine_ ? machine_->stateName() : std::string_view(); }

Vec3 Animator::bodyPosition() const {
  if (const Transform* hips = rig_.bone(Bone::Hips)) return hips->position();
  return hasOwner() ? transform().position() : Vec3(0);
}

void Animator::setBodyPosition(const Vec3& worldPosition) {
  Transform* hips = rig_.bone(Bone::Hips);
  // During the IK pass the pose is already written, so a direct move lasts. At other times
  // rig_.apply could overwrite it, so the position waits for the next tick; a later call replaces
  // an earlier one.
  if (inIKPass_ && hips)
    hips->setPosition(worldPosition);
  else
    pendingBody_ = worldPosition;
}

// Has no effect while the goal's weight is 0. The position is kept across frames; tick clears just
// the weight.
void Animator::setIKPosition(IKGoal goal, const Vec3& worldPosition) {
  ik_[static_cast<int>(goal)].position = worldPosition;
}

void Animator::setIKPositionWeight(IKGoal goal, float weight) {
  ik_[static_cast<int>(goal)].weight = std::clamp(weight, 0.0f, 1.0f);
}

Transform* Animator::boneTransform(Bone bone) {
  ensureBound();
  return rig_.bone(bone);
}

void Animator::rebind() {
  if (!hasOwner()) return;
  rig_.bind(transform(), ownsSkeleton);
}

void Animator::ensureBound() {
  if (!rig_.bound()) rebind();
}

void Animator::attach(Transform& follower, Transform& target) {
  // Stores the follower's pose in the target's frame, leaving out the target's scale. With the
  // target at (1,0,0) turned 90 degrees about y and the follower at (3,0,0), the difference
  // (2,0,0) becomes the offset (0,0,2).
  const Quat inv = glm::inverse(target.rotation());
  attachments_.push_back({Ref<Transform>(follower), Ref<Transform>(target),
                          inv * (follower.position() - target.position()), inv * follower.rotation()});
}

void Animator::tick(float dt) {
  // Leaving this early keeps a pending restart, body position and IK weights for the first tick
  // that can run.
  if (!machine_ || !hasOwner()) return;
  ensureBound();
  if (restartPending_) {
    restartPending_ = false;
    // The capture must come before rig_.apply, while the bones still show where physics or other
    // code left them. An animator that has never posed has nothing to fade from and starts at
    // once.
    if (posed_) machine_->restart(rig_.capture(), kEnableFade);
    else machine_->restart();
  }
  const float playDt = dt * std::max(0.0f, speed_);
  const Pose& pose = machine_->advance(playDt, rig_.proportions());
  // Moving the root first means that the hooks and the world-space goals below work with this
  // frame's object position.
  applyRoot(pose.root, playDt, dt);
  rig_.apply(pose);
  posed_ = true;
  // Placed after the pose, which would overwrite it, and before the hooks, which may still move
  // the hips.
  if (pendingBody_) {
    if (Transform* hips = rig_.bone(Bone::Hips)) hips->setPosition(*pendingBody_);
    pendingBody_.reset();
  }
  callIKHooks();
  // Solved after the hooks, so goals set in this frame's onAnimatorIK count at once and the limbs
  // reach from the final hip position.
  for (int g = 0; g < kIKGoalCount; ++g)
    if (ik_[g].weight > 0) rig_.solve(static_cast<IKGoal>(g), ik_[g].position, ik_[g].weight);
  placeFollowers();
  for (Goal& g : ik_) g.weight = 0;
}

// Root motion is authored in the root's own units (it scales with the root).
void Animator::applyRoot(const RootMotion& root, float playDt, float dt) {
  Transform& t = transform();
  deltaPosition_ = t.transformVector(Vec3(0, 0, root.forwardSpeed * playDt));
  deltaRotation_ = rotY(root.turnRate * playDt);
  // Divides by unscaled dt, so velocity includes playback speed: 2 units per second at speed 0.5
  // and dt 0.02 moves 0.02 and gives 1. A dt of zero gives zero instead of a division by zero.
  velocity_ = dt > 0 ? deltaPosition_ / dt : Vec3(0);
  if (!applyRootMotion_) return;
  // Multiplying on the right turns about the root's own y axis. Normalizing stops rounding errors
  // from building up over many frames.
  t.setPositionAndRotation(t.position() + deltaPosition_, glm::normalize(t.rotation() * deltaRotation_));
}

void Animator::callIKHooks() {
  inIKPass_ = true;
  // The list lives on between frames, so the pass allocates nothing; it is
  // moved out while in use, in case a hook sets off another pass.
  std::vector<Behaviour*> hooks = std::move(ikHooks_);
  gameObject().getComponents(hooks);
  for (Behaviour* b : hooks)
    if (b->isActiveAndEnabled()) b->onAnimatorIK(0);
  ikHooks_ = std::move(hooks);
  inIKPass_ = false;
}

void Animator::placeFollowers() {
  // Runs in the order of the attach calls, so a follower that is itself a target must be attached
  // before whatever rides on it. Pairs with a lost end are skipped.
  for (const Attachment& a : attachments_) {
    Transform* f = a.follower.get();
    const Transform* t = a.target.get();
    if (!f || !t) continue;
    const Quat r = t->rotation();
    f->setPositionAndRotation(t->position() + r * a.offset, glm::normalize(r * a.rotation));
  }
}

void Animator::fields(FieldVisitor& visitor) {
  visitor.visit("speed", speed_);
  visitor.visit("applyRootMotion", applyRootMotion_);
  rig_.fields(visitor);
  for (Attachment& a : attachments_) {
    visitor.visit("follower", a.follower);
    visitor.visit("followed", a.target);
  }
}

void Animator::onEnable() {
  restartPending_ = true;
  AnimationSystem::join(*this);
}

void Animator::onDisable() { AnimationSystem::leave(*this); }

}  // namespace cf::anim
