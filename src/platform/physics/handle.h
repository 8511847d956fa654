// Generation-checked handles to things owned by the physics world (bodies,
// joints, ropes). A handle whose thing was destroyed is caught, never dangles;
// the all-zero handle is null.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace cf::physics {

template <class Tag>
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 only for the null handle

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

struct BodyTag;
struct JointTag;
struct RopeTag;
using BodyId = Handle<BodyTag>;
using JointId = Handle<JointTag>;
using RopeId = Handle<RopeTag>;

// Slots of T reached by handle. Freed slots are reused with a new generation.
template <class T, class Tag>
class SlotPool {
 public:
  Handle<Tag> add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.value = std::move(value);
    s.live = true;
    return {index, s.generation};
  }

  void remove(Handle<Tag> h) {
    assert(contains(h));
    Slot& s = slots_[h.index];
    s.value = T{};
    s.live = false;
    // Skip 0 so that a wrapped generation never looks like the null handle.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(h.index);
  }

  bool contains(Handle<Tag> h) const {
    return h.generation != 0 && h.index < slots_.size() && slots_[h.index].live &&
           slots_[h.index].generation == h.generation;
  }

  T* get(Handle<Tag> h) { return contains(h) ? &slots_[h.index].value : nullptr; }
  const T* get(Handle<Tag> h) const { return contains(h) ? &slots_[h.index].value : nullptr; }

  // Live slot by raw index (for callbacks that only carry the index).
  T* atIndex(std::uint32_t index) {
    return index < slots_.size() && slots_[index].live ? &slots_[index].value : nullptr;
  }
  const T* atIndex(std::uint32_t index) const {
    return index < slots_.size() && slots_[index].live ? &slots_[index].value : nullptr;
  }
  Handle<Tag> handleAt(std::uint32_t index) const {
    return index < slots_.size() && slots_[index].live ? Handle<Tag>{index, slots_[index].generation}
                                                       : Handle<Tag>{};
  }

  template <class Fn>
  void forEach(Fn&& fn) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live) fn(Handle<Tag>{i, slots_[i].generation}, slots_[i].value);
  }
  template <class Fn>
  void forEach(Fn&& fn) const {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].live) fn(Handle<Tag>{i, slots_[i].generation}, slots_[i].value);
  }

  std::size_t size() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace cf::physics
