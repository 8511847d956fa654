// Everything the back end needs to draw one frame, built by RenderSystem in
// the render phase and read by the window's GL renderer afterwards.
#pragma once

#include "platform/render/camera_math.h"
#include "platform/render/draw_list.h"
#include "platform/render/layer2d.h"

namespace cf::render {

enum class ClearMode {
  Sky,         // the scene's sky material (background colour if it has none)
  SolidColor,  // the camera's background colour
};

struct LightState {
  Vec3 direction{0, -1, 0};  // unit; the way the light travels
  Color color = Color::white();
  float intensity = 0;       // 0: no directional light, ambient only
};

// The sun's shadow map for this frame (see shadow_fit.h).
struct ShadowState {
  bool enabled = false;
  Mat4 lightViewProjection{1};
  float texelSize = 0;     // world units per texel, for the depth bias
  int mapSize = 2048;      // texels per side
  float strength = 0.65f;  // share of the sun a shadow takes away [0, 1]
  float distance = 90;     // world units of view depth; shadows fade out before it
};

// Sky-and-ground ambient: surfaces facing up get `sky`, facing down `ground`.
struct AmbientState {
  Color sky;
  Color ground;
};

// The finish of ground that looks up: broad tint patches and fine speckle
// (each a share of the colour, up or down), the tint the darker patches
// lean to (white: none), glints in the sun, and drifts: long soft ridges,
// `drift` their slope, `driftLength` world units from crest to crest.
struct GroundState {
  float patches = 0.2f;
  float speckle = 0.07f;
  Color hollow = Color::white();
  float sparkle = 0;
  float drift = 0;
  float driftLength = 12;
};

struct FogState {
  bool enabled = false;
  Color color;
  float start = 0;
  float end = 300;
};

struct Frame {
  float time = 0;          // seconds of real time, for surfaces that move by themselves
  bool hasCamera = false;  // false: cleared to the background, 2D layer only
  CameraView camera;
  ClearMode clearMode = ClearMode::SolidColor;
  Color background{0, 0, 0, 1};
  SkyGradient sky;
  FogState fog;
  AmbientState ambient;
  GroundState ground;
  LightState light;
  ShadowState shadow;
  DrawList draws;
  Layer2D overlay;  // emptied at the start of every frame; the UI adds to it
};

}  // namespace cf::render
