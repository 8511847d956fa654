// Which of the 32 layers collide with which. Symmetric; all pairs collide by default.
#pragma once

#include <array>
#include <cstdint>

namespace cf::physics {

inline constexpr int kLayerCount = 32;

class LayerMatrix {
 public:
  LayerMatrix() { masks_.fill(~0u); }

  // Out-of-range layers are a broken contract; release builds ignore the call.
  void set(int a, int b, bool collide);
  bool collides(int a, int b) const { return valid(a) && valid(b) && (masks_[a] >> b & 1u) != 0; }
  std::uint32_t mask(int layer) const { return valid(layer) ? masks_[layer] : 0u; }

  static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

 private:
  std::array<std::uint32_t, kLayerCount> masks_{};
};

}  // namespace cf::physics
