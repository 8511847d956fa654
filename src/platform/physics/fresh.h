// Run-time state that a copied component starts afresh: instancing a template
// copies a component's settings, never the library objects it made.
#pragma once

namespace cf::physics {

template <class T>
struct Fresh {
  T value{};
  Fresh() = default;
  Fresh(const Fresh&) {}
  Fresh& operator=(const Fresh&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace cf::physics
