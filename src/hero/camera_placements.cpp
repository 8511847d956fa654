#include "hero/camera_placements.h"

#include "kit/progress_keys.h"

namespace cf::game {

namespace {

// Three of the placement's six keys from `first` on (0: offset, 3: angles).
Vec3 readTriple(const store::Store& s, int placement, int first, const Vec3& def) {
  const auto& k = key::camera[placement - 1];
  return {k[first].read(s, def.x), k[first + 1].read(s, def.y), k[first + 2].read(s, def.z)};
}

}  // namespace

CameraPlacement cameraPlacement(const store::Store& s, int placement) {
  if (placement == 1) return {readTriple(s, 1, 0, {0, 5.786f, 2.5167f}), readTriple(s, 1, 3, {75, 180, 0})};
  const CameraPlacement two{readTriple(s, 2, 0, {0, 5, -5}), readTriple(s, 2, 3, {45, 0, 0})};
  if (placement == 2) return two;
  // Placement 3 falls back on placement 2 as it stands, defaults included: with
  // 0 for unstored keys the camera sat inside the thrown minion on every fresh
  // install and the player never saw it fly or flip.
  return {readTriple(s, 3, 0, two.offset), readTriple(s, 3, 3, two.euler)};
}

}  // namespace cf::game
