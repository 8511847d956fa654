// Routines: C++20 coroutines that a behaviour starts and the world resumes.
//
//   Routine ManSc::Jump() {
//     co_await seconds(1.5f);      // game time; frozen while the time scale is 0
//     co_await nextPhysicsStep();  // after the fixedUpdates of the next step
//     co_await nextFrame();        // after the updates of the next frame
//     co_await endOfFrame();       // after this frame is rendered
//     co_await OtherRoutine();     // runs a nested routine to its end
//   }
//
// A routine is stopped (its frame destroyed, never resumed) when its behaviour
// is destroyed or its object is deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace cf {

class RoutineScheduler;

enum class WaitKind { None, NextFrame, EndOfFrame, PhysicsStep, Seconds, RealSeconds };

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t rootId = 0;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame over (to the scheduler).
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it nested inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& child = handle_.promise();
    child.scheduler = parent.promise().scheduler;
    child.rootId = parent.promise().rootId;
    child.continuation = parent;
    return handle_;
  }
  void await_resume() noexcept {}

 private:
  Handle handle_;
};

// The awaitable every wait is made of.
struct Wait {
  WaitKind kind;
  double seconds = 0;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

inline Wait nextFrame() { return {WaitKind::NextFrame}; }
inline Wait endOfFrame() { return {WaitKind::EndOfFrame}; }
inline Wait nextPhysicsStep() { return {WaitKind::PhysicsStep}; }
// Seconds of game (scaled) time.
inline Wait seconds(float s) { return {WaitKind::Seconds, s}; }
// Seconds of real time, unaffected by the time scale.
inline Wait realSeconds(float s) { return {WaitKind::RealSeconds, s}; }

// Identifies a started routine so that it can be stopped; 0 is none.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

}  // namespace cf
