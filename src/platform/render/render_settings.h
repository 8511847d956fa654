// Scene-wide look: fog, sky and ambient light. A world service (see
// render::install); reset to these defaults when a scene is unloaded, so
// each scene sets up its own.
#pragma once

#include "platform/core/color.h"
#include "platform/render/material.h"

namespace cf::render {

struct RenderSettings {
  // Linear fog by distance along the view axis: none before start, full at end.
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 0;    // world units [>= 0]
  float fogEndDistance = 300;    // world units [> fogStartDistance for any fog]
  // Sky behind everything when the camera clears to the sky: a Shading::Sky
  // material. None: the camera's background colour.
  MaterialRef skybox;
  // Ambient light from above and from below (the sky and the light the ground
  // throws back); an AmbientLight component in the scene overrides both.
  Color ambientLight{0.42f, 0.45f, 0.52f, 1};
  Color ambientGroundLight{0.30f, 0.29f, 0.27f, 1};
  // Sun shadows: cast by opaque lit surfaces onto lit ones.
  bool shadows = true;
  float shadowDistance = 90;   // world units of the view that get shadows [> 0]
  float shadowStrength = 0.6f; // [0, 1]
  int shadowMapSize = 2048;    // texels per side [>= 256]

  void reset() { *this = RenderSettings{}; }
};

}  // namespace cf::render
