// GLSL 3.30 sources of the back end's programs.
#pragma once

namespace cf::render::gl {

// Meshes (instanced) and world geometry: flat colour, one directional light
// with a filtered shadow map, sky-and-ground ambient, a rim light, linear fog
// by eye depth.
// Built with "#define WATER" after the version line, the same pair draws water:
// swells in the vertex shader, ripples, the sky's reflection and the sun's glint.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;

// Depth only, from the sun: fills the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// The dark edge round figures, in a deep tone of their colour; its vertex
// shader is the surface one built with "#define OUTLINE" (faces pushed out).
extern const char* const kOutlineFragment;

// The sky gradient on a full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// Camera-facing particle billboards shaped by their look (flake, coin, spark, glow, ring), fogged.
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;

// The 2D layer: textured quads with rounded-rect, circle and fill masks.
extern const char* const kLayer2DVertex;
extern const char* const kLayer2DFragment;

}  // namespace cf::render::gl
