// Slots reached by generation-checked handles: the one pool behind physics
// bodies, joints and ropes, nav agents, tweens and audio voices. A handle whose
// thing was removed is caught, never dangles, even after its slot is reused;
// the all-zero handle is null.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cf {

template <class Tag>
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 only for the null handle

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

// Which free slot a new value takes.
enum class SlotReuse {
  LastFreed,  // the most recently freed one (a stack): cheap, the default
  Lowest,     // the lowest free index, for owners whose slot order is visible
              // (a crowd's agent order, a fixed bank of voices)
};

template <class T, class Tag>
class SlotPool {
 public:
  // `maxSlots` 0: grows without bound; otherwise add() fails (null handle) when full.
  explicit SlotPool(std::size_t maxSlots = 0, SlotReuse reuse = SlotReuse::LastFreed)
      : maxSlots_(maxSlots), reuse_(reuse) {
    if (maxSlots_ > 0) reserve(maxSlots_);
  }

  void reserve(std::size_t n) {
    slots_.reserve(n);
    free_.reserve(n);
  }
  std::size_t capacity() const { return slots_.capacity(); }

  Handle<Tag> add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = takeFree();
    } else if (maxSlots_ == 0 || slots_.size() < maxSlots_) {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back({});
    } else {
      return {};
    }
    Slot& s = slots_[index];
    s.value = std::move(value);
    s.live = true;
    return {index, s.generation};
  }

  // Frees the slot: its value is reset, and every handle to it goes stale.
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

  // Live slots in index order.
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
  // Slots ever made, live or free: live indices are below this.
  std::size_t slotCount() const { return slots_.size(); }

 private:
  struct Slot {
    T value{};
    std::uint32_t generation = 1;
    bool live = false;
  };

  std::uint32_t takeFree() {
    std::size_t at = free_.size() - 1;
    if (reuse_ == SlotReuse::Lowest)
      for (std::size_t i = 0; i < free_.size(); ++i)
        if (free_[i] < free_[at]) at = i;
    const std::uint32_t index = free_[at];
    free_[at] = free_.back();
    free_.pop_back();
    return index;
  }

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t maxSlots_;
  SlotReuse reuse_;
};

}  // namespace cf
