// The three camera placements kept in the progress store ("cam1x" ... "cam3g").
#pragma once

#include "platform/core/math.h"
#include "platform/store/store.h"

namespace cf::game {

struct CameraPlacement {
  Vec3 offset;  // from the camera centre, world axes
  Vec3 euler;   // camera rotation, degrees
};

// Placement 1 (aiming) and 2 (swinging) with their defaults; placement 3
// (after the release) defaults to placement 2.
CameraPlacement cameraPlacement(const store::Store& store, int placement);

}  // namespace cf::game
