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
  // Placement 3 reads each key with the stored placement-2 value, itself read with default 0.
  const Vec3 two0 = readTriple(s, "cam2", "xyz", Vec3(0));
  const Vec3 two0e = readTriple(s, "cam2", "abg", Vec3(0));
  return {readTriple(s, "cam3", "xyz", two0), readTriple(s, "cam3", "abg", two0e)};
}

}  // namespace cf::game
