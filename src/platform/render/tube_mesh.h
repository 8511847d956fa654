// Tubes along polylines, for ropes: the rope module supplies the points.
#pragma once

#include <span>

#include "platform/render/dynamic_geometry.h"

namespace cf::render {

// Appends an open tube of `radius` (world units, > 0) through `points`
// (world space; at least two distinct ones, else nothing), `sides` facets
// around [>= 3], smooth normals. Returns the number of indices added.
size_t appendTube(std::span<const Vec3> points, float radius, const Color& color, int sides,
                  GeometryBuffer& out);

}  // namespace cf::render
