/*
 * Drives started coroutines through one entry each, holding the root frame and the innermost frame
 * that is waiting. A wait parks that frame with a kind and a wake time, and resume() continues the
 * entries that match the current phase. Routine code can start or stop others and so move the
 * entries, which is why they are found again by id after it runs. Frames still on the call stack
 * are never destroyed on the spot but kept until the outermost resume ends.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace cf {

void Wait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  assert(p.scheduler && "a routine must be started through startRoutine");
  p.scheduler->park(p.rootId, h, kind, seconds);
}

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

void RoutineScheduler::setClock(double now, double realNow) {
  now_ = now;
  realNow_ = realNow;
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  const std::uint64_t id = nextId_++;
  h.promise().scheduler = this;
  h.promise().rootId = id;
  entries_.push_back({id, Ref<Behaviour>(owner), h, h, WaitKind::None, 0});
  // Runs at once up to its first wait, like a plain call.
  resumeEntry(id);
  return {id};
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id && e.root) return &e;
  return nullptr;
}

void RoutineScheduler::park(std::uint64_t rootId, std::coroutine_handle<> current, WaitKind kind, double s) {
  Entry* e = find(rootId);
  if (!e) return;  // stopped while it ran; its frame is freed later
  e->current = current;
  e->kind = kind;
  // Only the timed kinds read this: seconds(1.5f) at game time 10 wakes at 11.5.
  e->wakeAt = (kind == WaitKind::RealSeconds ? realNow_ : now_) + s;
}

void RoutineScheduler::resumeEntry(std::uint64_t id) {
  Entry* e = find(id);
  if (!e) return;
  std::coroutine_handle<> h = e->current;
  // None marks the routine as running, which is how stop() knows that its frame can't be destroyed
  // yet.
  e->kind = WaitKind::None;
  ++resumeDepth_;
  h.resume();
  --resumeDepth_;
  finishIfDone(id);
}

void RoutineScheduler::finishIfDone(std::uint64_t id) {
  Entry* e = find(id);
  if (e && e->root.done()) {
    auto root = e->root;
    // Cleared before the frame goes, so destructors of its locals that call back in find this
    // routine already ended.
    e->root = {};
    root.destroy();
  }
  if (resumeDepth_ == 0) compact();
}

void RoutineScheduler::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.root; });
}

void RoutineScheduler::stop(RoutineId id) {
  Entry* e = find(id.value);
  if (!e) return;
  auto root = e->root;
  e->root = {};
  // A routine may stop itself from inside; its frame is then freed once it suspends.
  if (resumeDepth_ > 0 && e->kind == WaitKind::None) {
    zombies_.push_back(root);
    return;
  }
  root.destroy();
  if (resumeDepth_ == 0) compact();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
  // Ids are gathered first because stop() may compact entries_ during the walk.
  std::vector<std::uint64_t> ids;
  for (auto& e : entries_)
    if (e.root && e.owner.get() == &owner) ids.push_back(e.id);
  for (auto id : ids) stop({id});
}

void RoutineScheduler::stopEverything() {
  std::vector<std::uint64_t> ids;
  for (auto& e : entries_)
    if (e.root) ids.push_back(e.id);
  for (auto id : ids) stop({id});
  if (resumeDepth_ == 0) freeZombies();
}

void RoutineScheduler::freeZombies() {
  for (auto h : zombies_) h.destroy();
  zombies_.clear();
}

void RoutineScheduler::resume(WaitKind kind) {
  // Taking the ready ids up front means a routine that waits for the same kind again runs once per
  // call, not in an endless loop.
  std::vector<std::uint64_t> ready;
  for (auto& e : entries_) {
    if (!e.root || e.kind != kind) continue;
    // The tolerance absorbs rounding: a wake time of 11.5 counts as reached at 11.4999999999.
    if (kind == WaitKind::Seconds && e.wakeAt > now_ + 1e-9) continue;
    if (kind == WaitKind::RealSeconds && e.wakeAt > realNow_ + 1e-9) continue;
    ready.push_back(e.id);
  }
  for (auto id : ready) {
    Entry* e = find(id);
    // A routine resumed earlier in this pass may have stopped this one.
    if (!e || e->kind != kind) continue;
    Behaviour* owner = e->owner.get();
    if (!owner || !owner->hasOwner() || !owner->gameObject().activeInHierarchy()) {
      stop({id});
      continue;
    }
    resumeEntry(id);
  }
  if (resumeDepth_ == 0) {
    freeZombies();
    compact();
  }
}

bool RoutineScheduler::running(RoutineId id) const {
  for (auto& e : entries_)
    if (e.id == id.value && e.root) return true;
  return false;
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.root); }));
}

}  // namespace cf
