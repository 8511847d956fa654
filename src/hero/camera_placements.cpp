#include "hero/camera_placements.h"

#include <string>

namespace cf::game {

namespace {

Vec3 readTriple(const store::Store& s, const std::string& prefix, const char* letters, const Vec3& def) {
  return {s.getFloat(prefix + letters[0], def.x), s.getFloat(prefix + letters[1], def.y),
          s.getFloat(prefix + letters[2], def.z)};
}

}  // namespace

CameraPlacement cameraPlacement(const store::Store& s, int placement) {
  if (placement == 1) return {readTriple(s, "cam1", "xyz", {0, 5.786f, 2.5167f}), readTriple(s, "cam1", "abg", {75, 180, 0})};
  const CameraPlacement two{readTriple(s, "cam2", "xyz", {0, 5, -5}), readTriple(s, "cam2", "abg", {45, 0, 0})};
  if (placement == 2) return two;
  // Placement 3 falls back on placement 2 as it stands, defaults included: with
  // 0 for unstored keys the camera sat inside the thrown minion on every fresh
  // install and the player never saw it fly or flip.
  return {readTriple(s, "cam3", "xyz", two.offset), readTriple(s, "cam3", "abg", two.euler)};
}

}  // namespace cf::game
