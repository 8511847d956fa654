/*
 * Keeps a flat list of delayed method calls and fires those whose time has come. Adding appends an
 * entry with a rising order number, cancelling only marks entries, and run erases the marked and
 * the dead before and after it fires. Because nothing is erased while calls are being made, a
 * called method may freely add or cancel entries.
 */
#include "platform/core/timed_calls.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/core/behaviour.h"

namespace cf {

void TimedCalls::add(Behaviour& target, std::string_view method, double due, double repeat) {
  calls_.push_back({Ref<Behaviour>(target), &target, std::string(method), due, repeat, nextOrder_++});
}

void TimedCalls::cancel(const Behaviour& target, std::string_view method) {
  // The address could match a destroyed behaviour whose memory was reused, so an entry counts only
  // while its reference is still alive.
  for (auto& c : calls_)
    if (c.key == &target && c.method == method && c.target) c.cancelled = true;
}

void TimedCalls::cancelAll(const Behaviour& target) {
  for (auto& c : calls_)
    if (c.key == &target && c.target) c.cancelled = true;
}

bool TimedCalls::pending(const Behaviour& target, std::string_view method) const {
  for (auto& c : calls_)
    if (c.key == &target && c.method == method && !c.cancelled && c.target) return true;
  return false;
}

void TimedCalls::run(double now) {
  // 1. Drop the dead and the cancelled.
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
  // 2. Take the due calls in order of time, then of scheduling.
  std::vector<std::uint64_t> due;
  for (auto& c : calls_)
    if (c.due <= now + 1e-9) due.push_back(c.order);
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
    auto ca = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == a; });
    auto cb = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == b; });
    return ca->due != cb->due ? ca->due < cb->due : a < b;
  });
  // 3. Call each; a call may add or cancel others, so look it up afresh.
  for (std::uint64_t order : due) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
    if (it == calls_.end() || it->cancelled || !it->target) continue;
    // Everything needed from the entry is read and updated before the call, because the called
    // method may add entries and so move the vector's storage.
    Behaviour* target = it->target.get();
    std::string method = it->method;
    if (it->repeat > 0) {
      // Counted from the due time, not from now, so repeats don't drift: due 1.0, repeat 0.5, run
      // at 1.2 gives 1.5. The fresh order number is not in the due list, so an entry fires at most
      // once per run.
      it->due += it->repeat;
      it->order = nextOrder_++;
    } else {
      it->cancelled = true;
    }
    const bool found = target->call(method);
    if (!found) std::fprintf(stderr, "timed call: %s has no method \"%s\"\n", target->typeName().c_str(), method.c_str());
    assert(found && "timed call of a method that is not registered");
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.target; });
}

}  // namespace cf
