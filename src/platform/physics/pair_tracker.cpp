/*
 * Gathers the contact points of one step under keys that ignore the order of the sides, then
 * compares them with the pairs held from the step before. observe() takes the points one by one; a
 * single finish() after them emits the events, replaces touching_ and empties the step's lists.
 * Enters come out in first-seen order, ahead of the sorted exits.
 */
#include "platform/physics/pair_tracker.h"

#include <algorithm>
#include <tuple>

namespace cf::physics {

namespace {

bool lessRef(const ShapeRef& x, const ShapeRef& y) {
  return std::tie(x.body.index, x.body.generation, x.shape) <
         std::tie(y.body.index, y.body.generation, y.shape);
}

}  // namespace

PairKey makePairKey(ShapeRef x, ShapeRef y, bool* swapped) {
  const bool swap = lessRef(y, x);
  if (swapped) *swapped = swap;
  return swap ? PairKey{y, x} : PairKey{x, y};
}

void PairTracker::observe(ShapeRef x, ShapeRef y, bool trigger, const ContactPoint& p) {
  bool swapped = false;
  const PairKey key = makePairKey(x, y, &swapped);
  // The map stores an index, not a pointer, since seen_ may reallocate as it grows.
  auto [it, added] = seenIndex_.try_emplace(key, seen_.size());
  if (added) seen_.push_back({key, Seen{}});
  Seen& s = seen_[it->second].second;
  s.trigger = s.trigger || trigger;
  if (p.separation <= 0) s.penetrating = true;
  ContactPoint q = p;
  if (swapped) {
    // Seen from the other side, the normal turns round and the two surface points trade places.
    q.normal = -q.normal;
    std::swap(q.point, q.pointOnA);
  }
  s.points.push_back(q);
}

void PairTracker::finish(std::vector<ContactEvent>& out, const std::function<bool(BodyId)>& alive) {
  std::unordered_map<PairKey, Held, PairKeyHash> next;
  next.reserve(seen_.size());
  for (auto& [key, s] : seen_) {
    const bool wasTouching = touching_.count(key) != 0;
    // First seen at separation 0.01, a pair is not kept; at 0 it enters, and 0.01 then holds it.
    if (!wasTouching && !s.penetrating) continue;  // near, but not yet in contact
    next.emplace(key, Held{s.trigger});
    if (wasTouching) continue;
    ContactEvent e;
    e.kind = s.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
    e.a = key.a;
    e.b = key.b;
    if (!s.trigger) e.points = std::move(s.points);
    out.push_back(std::move(e));
  }
  std::vector<PairKey> exits;
  for (auto& [key, held] : touching_) {
    // Only trigger pairs report an exit; a collision pair ends silently.
    if (!held.trigger || next.count(key)) continue;
    if (!alive(key.a.body) || !alive(key.b.body)) continue;
    exits.push_back(key);
  }
  // The map's order is arbitrary; a sorted list keeps runs repeatable.
  std::sort(exits.begin(), exits.end(), [](const PairKey& x, const PairKey& y) {
    return lessRef(x.a, y.a) || (x.a == y.a && lessRef(x.b, y.b));
  });
  for (const PairKey& key : exits) {
    ContactEvent e;
    e.kind = ContactKind::TriggerExit;
    e.a = key.a;
    e.b = key.b;
    out.push_back(std::move(e));
  }
  touching_ = std::move(next);
  seen_.clear();
  seenIndex_.clear();
}

}  // namespace cf::physics
