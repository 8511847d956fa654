// Turns the touching shape pairs of each step into enter and exit events, so
// that a pair is reported once for as long as it keeps touching.
//
// A pair enters when it has a point at or below zero separation and was not
// touching before; it keeps touching while its manifold holds any point (up to
// the contact-breaking distance). The gap between the two stops a resting body
// from entering again every time it hovers a hair above the surface.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/physics/contact.h"

namespace cf::physics {

struct PairKey {
  ShapeRef a, b;  // a < b by (body index, shape)
  friend bool operator==(const PairKey&, const PairKey&) = default;
};

struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const {
    std::uint64_t h = (std::uint64_t(k.a.body.index) << 32 | k.a.body.generation) * 0x9E3779B97F4A7C15ull;
    h ^= (std::uint64_t(k.b.body.index) << 32 | k.b.body.generation) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
    h ^= (std::uint64_t(k.a.shape) << 32 | k.b.shape) + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

// Orders the two sides so that a pair has one key whichever way it was seen.
PairKey makePairKey(ShapeRef x, ShapeRef y, bool* swapped = nullptr);

class PairTracker {
 public:
  // One manifold point seen this step; `p` is as seen from `x` (normal from y to x).
  void observe(ShapeRef x, ShapeRef y, bool trigger, const ContactPoint& p);

  // Closes the step: appends enters and exits to `out` and keeps the pairs
  // for the next step. `alive` tells whether a body still exists and is
  // simulated; exits of pairs with a side that is gone are dropped.
  void finish(std::vector<ContactEvent>& out, const std::function<bool(BodyId)>& alive);

  std::size_t touchingCount() const { return touching_.size(); }

 private:
  struct Seen {
    bool trigger = false;
    bool penetrating = false;
    std::vector<ContactPoint> points;  // as seen from key.a
  };
  struct Held {
    bool trigger = false;
  };
  // Pairs seen this step, in the order they were first seen (events keep that order).
  std::vector<std::pair<PairKey, Seen>> seen_;
  std::unordered_map<PairKey, std::size_t, PairKeyHash> seenIndex_;
  std::unordered_map<PairKey, Held, PairKeyHash> touching_;
};

}  // namespace cf::physics
