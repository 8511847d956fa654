// Fitting the sun's shadow map to what the camera sees: an orthographic view
// along the light that holds a sphere round the first `distance` units of the
// camera's view. A sphere keeps the map's scale the same however the camera
// turns, and snapping its centre to whole texels keeps shadow edges from
// crawling as the camera moves.
#pragma once

#include "platform/render/camera_math.h"

namespace cf::render {

struct ShadowFitSettings {
  float distance = 80;       // world units of the view that get shadows [> near clip]
  float casterReach = 120;   // world units towards the sun that may still cast [>= 0]
  int mapSize = 2048;        // texels along each side of the map [>= 1]
};

struct ShadowFit {
  Mat4 lightViewProjection{1};  // world to the map's clip space (OpenGL depth range)
  float texelSize = 0;          // world units per texel
};

// `lightDirection` is the way the light travels (any length but zero).
ShadowFit fitShadow(const CameraView& camera, const Vec3& lightDirection, const ShadowFitSettings& settings);

}  // namespace cf::render
