/*
 * Sets or clears the bit in both layers' masks: for layers 2 and 5, bit 5 of masks_[2] and bit 2
 * of masks_[5].
 */
#include "platform/physics/layer_matrix.h"

#include <cassert>

namespace cf::physics {

void LayerMatrix::set(int a, int b, bool collide) {
  assert(valid(a) && valid(b) && "physics layer out of 0..31");
  if (!valid(a) || !valid(b)) return;
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

}  // namespace cf::physics
