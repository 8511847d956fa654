/*
 * Runs the frame loop and owns what it works on: the scene, clocks, services and the list of
 * started behaviours. Each frame advances the clocks, starts queued components, then takes
 * behaviours, timed calls, routines and systems through their phases. Removed behaviours leave
 * null slots that are closed up only near the frame's end, and a requested scene load waits until
 * after that, so neither disturbs a walk in progress.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/behaviour.h"

namespace cf {

World::World(std::uint64_t seed) : random_(seed) {}

World::~World() {
  if (scene_) {
    // The scene goes while the systems still exist to be told of it. The system list holds raw
    // pointers that may lead into services, so it is emptied before they go, last added first.
    for (System* s : systems_) s->sceneUnloading(*scene_);
    scene_.reset();
  }
  routines_.stopEverything();
  systems_.clear();
  while (!services_.empty()) services_.pop_back();
}

void World::setSceneBuilder(int index, SceneBuilder builder) {
  // Indices skipped by the resize hold empty builders, which the asserts on loading reject.
  if (index >= static_cast<int>(builders_.size())) builders_.resize(index + 1);
  builders_[index] = std::move(builder);
}

void World::loadScene(int index) {
  assert(index >= 0 && index < sceneCount() && builders_[index] && "no such scene");
  // Only the index is noted, so the last request in a frame wins.
  pendingLoad_ = index;
}

void World::loadSceneNow(int index) {
  assert(index >= 0 && index < sceneCount() && builders_[index] && "no such scene");
  performSceneLoad(index);
}

Scene& World::loadSceneNow(const SceneBuilder& builder) {
  // Each call appends its builder under a new index, so sceneCount() grows by one.
  const int index = sceneCount();
  setSceneBuilder(index, builder);
  performSceneLoad(index);
  return *scene_;
}

void World::performSceneLoad(int index) {
  // 1. Tear the old scene down; its timers and routines die with its behaviours.
  if (scene_) {
    for (System* s : systems_) s->sceneUnloading(*scene_);
    scene_->destroyAll();
    scene_.reset();
  }
  timedCalls_.clear();
  routines_.stopEverything();
  pendingStart_.clear();
  behaviours_.clear();
  behavioursHoles_ = false;
  // 2. Build the new one, then bring it to life: every awake and onEnable, in order.
  scene_ = std::make_unique<Scene>(*this, index);
  levelClock_ = 0;
  time_.timeSinceLevelLoad = 0;
  builders_[index](*scene_);
  // Systems learn of the scene after its objects are built but before they awake.
  for (System* s : systems_) s->sceneLoaded(*scene_);
  scene_->finishBuilding();
}

void World::removeSystem(System& system) { std::erase(systems_, &system); }

void World::queueStart(Component& component) { pendingStart_.emplace_back(component); }

void World::forget(Component& component) {
  if (auto* b = componentAs<Behaviour>(&component); b && b->updateSlot_ >= 0) {
    // Erasing the slot would shift the others under a running walk and break their stored indices,
    // so it is only nulled.
    behaviours_[b->updateSlot_] = nullptr;
    b->updateSlot_ = -1;
    behavioursHoles_ = true;
  }
}

void World::setClock() {
  time_.time = static_cast<float>(time_.inFixedStep ? fixedClock_ : gameClock_);
  routines_.setClock(time_.inFixedStep ? fixedClock_ : gameClock_, realClock_);
}

void World::runStarts() {
  // Starts may bring more components to life; those start in this frame too.
  for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
    // The queue is moved out because start() may queue more components. Whatever is left after 16
    // rounds waits for the next frame, so an endless chain of starts can't hang this one.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      if (auto* b = componentAs<Behaviour>(c)) {
        b->updateSlot_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(b);
      }
      c->start();
    }
  }
}

template <class Fn>
void World::forEachBehaviour(Fn&& fn) {
  // Index loop: behaviours may be destroyed (slot nulled) while we walk.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->live_) fn(*b);
  }
}

void World::compactBehaviours() {
  if (!behavioursHoles_) return;
  // Erasing keeps the start order, but positions shift, so each behaviour's slot is renumbered for
  // forget() to find.
  std::erase(behaviours_, nullptr);
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateSlot_ = static_cast<int>(i);
  behavioursHoles_ = false;
}

void World::runFixedSteps(float dt) {
  fixedAccumulator_ += dt;
  const double step = time_.fixedDeltaTime;
  const float frameDelta = time_.deltaTime;
  // Time left over is carried to the next frame: 0.05 s at a step of 0.02 runs two steps and keeps
  // 0.01. The small tolerance stops rounding from putting off a step that is just due.
  while (fixedAccumulator_ >= step - 1e-7) {
    fixedAccumulator_ -= step;
    fixedClock_ += step;
    time_.fixedTime = static_cast<float>(fixedClock_);
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    setClock();
    forEachBehaviour([](Behaviour& b) { b.fixedUpdate(); });
    routines_.resume(WaitKind::PhysicsStep);
    for (System* s : systems_) s->fixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
    setClock();
    if (!scene_) break;
  }
}

void World::frame(float realDeltaSeconds) {
  assert(scene_ && "frame without a scene");
  // Clocks.
  time_.unscaledDeltaTime = realDeltaSeconds;
  realClock_ += realDeltaSeconds;
  time_.unscaledTime = static_cast<float>(realClock_);
  // The cut comes before scaling, so a 0.5 s hitch at timeScale 2 gives about 0.667 s of game
  // time. A negative scale counts as 0, and real time is not cut.
  const float dt = std::min(realDeltaSeconds, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
  time_.deltaTime = dt;
  // Totals are summed in doubles and only copied to the floats in Time, so small steps aren't lost
  // in a long run.
  gameClock_ += dt;
  levelClock_ += dt;
  time_.timeSinceLevelLoad = static_cast<float>(levelClock_);
  ++time_.frameCount;
  setClock();

  // 1. Input.
  for (System* s : systems_) s->beginFrame();
  // 2. Start.
  runStarts();
  // 3. Fixed steps.
  runFixedSteps(dt);
  // 4. Update, timed calls, routines, tweens.
  forEachBehaviour([](Behaviour& b) { b.update(); });
  timedCalls_.run(gameClock_);
  routines_.resume(WaitKind::NextFrame);
  routines_.resume(WaitKind::Seconds);
  routines_.resume(WaitKind::RealSeconds);
  for (System* s : systems_) s->update(dt);
  // 5. Animation.
  for (System* s : systems_) s->animate(dt);
  // 6. Late update.
  forEachBehaviour([](Behaviour& b) { b.lateUpdate(); });
  // 7. Render, then the end of the frame.
  for (System* s : systems_) s->render();
  routines_.resume(WaitKind::EndOfFrame);
  // 8. Destroys, end-of-frame work, scene load.
  scene_->flushDestroys(gameClock_);
  // After the destroys, which may have left holes, and with no walk running.
  compactBehaviours();
  for (System* s : systems_) s->endFrame();
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    // Cleared before loading, so that a load requested while the new scene awakes is kept for the
    // end of the next frame.
    pendingLoad_ = -1;
    performSceneLoad(index);
  }
}

}  // namespace cf
