// The engine instance: the current scene, clocks, random source, timed calls,
// routines, services and the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/system.h"
#include "platform/core/time.h"
#include "platform/core/timed_calls.h"

namespace cf {

class Behaviour;

// Builds the objects of scene `index` into an empty scene.
using SceneBuilder = std::function<void(Scene& scene)>;

class World {
 public:
  explicit World(std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  TimedCalls& timedCalls() { return timedCalls_; }
  RoutineScheduler& routines() { return routines_; }

  // Scenes -----------------------------------------------------------------
  void setSceneBuilder(int index, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(builders_.size()); }
  bool hasScene() const { return scene_ != nullptr; }
  Scene& scene() const { return *scene_; }
  // Loads at the end of the current frame.
  void loadScene(int index);
  // Loads immediately (start-up and tests).
  void loadSceneNow(int index);
  // Builds a scene with `builder` right away, for tests.
  Scene& loadSceneNow(const SceneBuilder& builder);

  // Services ---------------------------------------------------------------
  // Owned by the world; a service that is also a System joins the frame phases
  // in the order the services were added.
  template <class T>
  T& addService(std::unique_ptr<T> service) {
    T& ref = *service;
    if constexpr (std::is_base_of_v<System, T>) systems_.push_back(&ref);
    services_.push_back({typeKey<T>(), std::shared_ptr<void>(std::move(service))});
    return ref;
  }
  template <class T, class... Args>
  T& emplaceService(Args&&... args) {
    return addService(std::make_unique<T>(std::forward<Args>(args)...));
  }
  template <class T>
  T* tryService() const {
    for (auto& s : services_)
      if (s.type == typeKey<T>()) return static_cast<T*>(s.ptr.get());
    return nullptr;
  }
  template <class T>
  T& service() const {
    T* s = tryService<T>();
    assert(s && "service not registered");
    return *s;
  }
  // A system owned elsewhere.
  void addSystem(System& system) { systems_.push_back(&system); }
  void removeSystem(System& system);

  // Frame ------------------------------------------------------------------
  // Runs one frame of `realDeltaSeconds` of real time.
  void frame(float realDeltaSeconds);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Engine side: called by scenes and behaviours.
  void queueStart(Component& component);
  void forget(Component& component);

 private:
  void runStarts();
  void runFixedSteps(float dt);
  template <class Fn>
  void forEachBehaviour(Fn&& fn);
  void compactBehaviours();
  void performSceneLoad(int index);
  void setClock();

  Time time_;
  Random random_;
  TimedCalls timedCalls_;
  RoutineScheduler routines_;
  std::vector<SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  int pendingLoad_ = -1;
  bool quitRequested_ = false;

  struct ServiceSlot {
    TypeKey type;  // the exact class it was added as
    std::shared_ptr<void> ptr;
  };
  std::vector<ServiceSlot> services_;
  std::vector<System*> systems_;

  std::vector<Ref<Component>> pendingStart_;
  std::vector<Behaviour*> behaviours_;  // started behaviours, in start order; null = removed
  bool behavioursHoles_ = false;
  double gameClock_ = 0, realClock_ = 0, fixedClock_ = 0, fixedAccumulator_ = 0, levelClock_ = 0;
};

}  // namespace cf
