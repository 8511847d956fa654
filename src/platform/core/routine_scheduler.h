// Keeps the started routines and resumes them in the frame phases they wait for.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace cf {

class Behaviour;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine until its first wait; `owner` ties its life to a behaviour.
  RoutineId start(Behaviour& owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Behaviour& owner);
  void stopEverything();

  // Game and real time that timed waits are measured against.
  void setClock(double now, double realNow);
  // Resumes routines waiting for `kind`; for the timed kinds, those whose time has come.
  void resume(WaitKind kind);

  bool running(RoutineId id) const;
  std::size_t count() const;

  // Called by an awaiting coroutine.
  void park(std::uint64_t rootId, std::coroutine_handle<> current, WaitKind kind, double seconds);

 private:
  struct Entry {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::None;
    double wakeAt = 0;
  };
  Entry* find(std::uint64_t id);
  void resumeEntry(std::uint64_t id);
  void finishIfDone(std::uint64_t id);
  void compact();
  void freeZombies();

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  double now_ = 0, realNow_ = 0;
  int resumeDepth_ = 0;
  // Frames of routines stopped while running; freed once nothing is being resumed.
  std::vector<Routine::Handle> zombies_;
};

}  // namespace cf
