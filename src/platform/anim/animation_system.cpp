/*
 * Keeps the lists of live animators and skins in step with a back pointer in each component, which
 * is set exactly while the component is listed. Joining looks the service up through the
 * component's world, while leaving follows the back pointer. Each frame the animators tick first,
 * so the skins then copy finished poses.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/body_skin.h"
#include "platform/core/world.h"

namespace cf::anim {
namespace {

template <class T>
void joinList(std::vector<T*>& list, T& c, AnimationSystem*& membership, AnimationSystem& system) {
  if (membership) return;
  membership = &system;
  list.push_back(&c);
}

// The erase keeps the order of the rest, and with it the ticking order.
template <class T>
void leaveList(std::vector<T*>& list, T& c, AnimationSystem*& membership) {
  if (!membership) return;
  membership = nullptr;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
}

// The owner is tested first because the world is reached through it.
AnimationSystem* systemOf(const Component& c) {
  return c.hasOwner() ? c.world().tryService<AnimationSystem>() : nullptr;
}

}  // namespace

// Components may outlive the service; with the pointer cleared, a later leave does nothing instead
// of touching a destroyed list.
AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_) a->membership_.system = nullptr;
  for (BodySkin* s : skins_) s->membership_.system = nullptr;
}

AnimationSystem& AnimationSystem::install(World& world) {
  if (auto* s = world.tryService<AnimationSystem>()) return *s;
  return world.emplaceService<AnimationSystem>();
}

void AnimationSystem::animate(float dt) {
  // An animator that leaves during the pass fails the membership test and is skipped; one that
  // joins first ticks in the next frame.
  ticking_ = animators_;
  for (Animator* a : ticking_)
    if (a->membership_.system == this) a->tick(dt);
  for (BodySkin* s : skins_) s->sync();
}

void AnimationSystem::render() {
  for (BodySkin* s : skins_) s->syncIfLeaderChanged();
}

void AnimationSystem::join(Animator& a) {
  if (AnimationSystem* s = systemOf(a)) joinList(s->animators_, a, a.membership_.system, *s);
}
void AnimationSystem::leave(Animator& a) {
  if (AnimationSystem* s = a.membership_.system) leaveList(s->animators_, a, a.membership_.system);
}
void AnimationSystem::join(BodySkin& k) {
  if (AnimationSystem* s = systemOf(k)) joinList(s->skins_, k, k.membership_.system, *s);
}
void AnimationSystem::leave(BodySkin& k) {
  if (AnimationSystem* s = k.membership_.system) leaveList(s->skins_, k, k.membership_.system);
}

}  // namespace cf::anim
