// Timed calls of behaviour methods by name ("MakeRagdoll" after 1.5 s).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace cf {

class Behaviour;

class TimedCalls {
 public:
  // `due` and `repeat` in seconds of game time; repeat <= 0 calls once.
  void add(Behaviour& target, std::string_view method, double due, double repeat);
  void cancel(const Behaviour& target, std::string_view method);
  void cancelAll(const Behaviour& target);
  bool pending(const Behaviour& target, std::string_view method) const;
  // Calls everything due at `now`, earliest first; calls added meanwhile wait for the next run.
  void run(double now);
  std::size_t count() const { return calls_.size(); }
  void clear() { calls_.clear(); }

 private:
  struct Call {
    Ref<Behaviour> target;
    const Behaviour* key;  // for lookups without dereferencing
    std::string method;
    double due;
    double repeat;
    std::uint64_t order;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace cf
