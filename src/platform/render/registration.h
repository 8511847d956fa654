// A component's place in one of the render system's lists: set while the
// component is live (enabled on an active object) and a system is installed.
// Copies start unregistered.
#pragma once

#include <cassert>
#include <vector>

namespace cf::render {

class RenderSystem;

struct Registration {
  RenderSystem* system = nullptr;
  int slot = -1;

  Registration() = default;
  Registration(const Registration&) {}
  Registration& operator=(const Registration&) { return *this; }
};

// The one door to a component's private registration, for the list and the
// join / leave helpers.
struct RegistrationAccess {
  template <class T>
  static Registration& of(T& c) {
    return c.registration_;
  }
};

// Live components of one type; removal swaps the last one into the gap.
template <class T>
class ComponentList {
 public:
  void add(T& c, RenderSystem& system) {
    Registration& r = RegistrationAccess::of(c);
    assert(r.slot < 0 && "registered twice");
    r.system = &system;
    r.slot = static_cast<int>(items_.size());
    items_.push_back(&c);
  }
  void remove(T& c) {
    Registration& r = RegistrationAccess::of(c);
    assert(r.slot >= 0 && r.slot < static_cast<int>(items_.size()) && items_[r.slot] == &c);
    T* last = items_.back();
    items_[r.slot] = last;
    RegistrationAccess::of(*last).slot = r.slot;
    items_.pop_back();
    r.system = nullptr;
    r.slot = -1;
  }
  // Forgets every member (the system is going away).
  void detachAll() {
    for (T* c : items_) {
      RegistrationAccess::of(*c).system = nullptr;
      RegistrationAccess::of(*c).slot = -1;
    }
    items_.clear();
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace cf::render
