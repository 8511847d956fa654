// The shared meshes renderers point at: primitives and number glyphs, built
// once on first use and never changed.
#pragma once

#include <string_view>

#include "platform/render/mesh.h"

namespace cf::render {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Quad, Torus };

// The primitive with its default size (see mesh_shapes.h).
const MeshRef& stockMesh(Primitive primitive);

// The glyph of `c` (see glyph_mesh.h); an empty mesh for characters without one.
const MeshRef& glyphMesh(char c);

// A new mesh for a line of text, centred on x = 0.
MeshRef textMesh(std::string_view text);

}  // namespace cf::render
