// The animation service of a world: in the animation phase of every frame
// (after update, before lateUpdate) it ticks each live animator, in the
// order they became live, and brings the body skins up to date; it does the
// skins again in the render phase for changes made to their leaders in
// lateUpdate (those show a frame late if the render system was installed first).
#pragma once

#include <vector>

#include "platform/core/system.h"

namespace cf {
class World;
}

namespace cf::anim {

class Animator;
class BodySkin;

class AnimationSystem : public System {
 public:
  AnimationSystem() = default;
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;

  // The world's animation service, registered if it was not yet.
  static AnimationSystem& install(World& world);

  void animate(float dt) override;
  void render() override;

  const std::vector<Animator*>& animators() const { return animators_; }

  // Membership, managed by the components (no-ops without a system).
  static void join(Animator& a);
  static void leave(Animator& a);
  static void join(BodySkin& s);
  static void leave(BodySkin& s);

 private:
  std::vector<Animator*> animators_;
  std::vector<BodySkin*> skins_;
  std::vector<Animator*> ticking_;  // scratch copy: hooks may enable or disable animators
};

}  // namespace cf::anim
