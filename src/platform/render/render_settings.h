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
  Color ambientLight{0.42f, 0.45f, 0.52f, 1};

  void reset() { *this = RenderSettings{}; }
};

}  // namespace cf::render
