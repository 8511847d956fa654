// Engine systems (physics, animation, navigation, tweens, rendering, the store...)
// hook into the frame at fixed phases. The frame, one phase after another:
//   1. beginFrame        input is polled
//   2. (world)           start for components that became active
//   3. fixedStep(dt)     per 0.02 s step, after every fixedUpdate and the routines
//                        waiting for a physics step (physics steps and sends events)
//   4. update(dt)        after every update, due timed calls and routines (tweens, crowd)
//   5. animate(dt)       animators pose, call onAnimatorIK, solve IK
//   6. (world)           lateUpdate
//   7. render()          then routines waiting for the end of the frame
//   8. endFrame()        after deferred destroys (store commit); then a pending scene load
#pragma once

namespace cf {

class Scene;

class System {
 public:
  virtual ~System() = default;
  virtual void beginFrame() {}
  virtual void fixedStep(float dt) {}
  virtual void update(float dt) {}
  virtual void animate(float dt) {}
  virtual void render() {}
  virtual void endFrame() {}
  // Around a scene change: the old scene is torn down between the two.
  virtual void sceneUnloading(Scene& scene) {}
  virtual void sceneLoaded(Scene& scene) {}
};

}  // namespace cf
