/*
 * Gives a walkable box in world space from its current transform, and exposes its two local
 * settings as fields.
 */
#include "platform/nav/nav_surface.h"

#include "platform/core/transform.h"

namespace cf::nav {

NavBox NavSurface::worldBox() const { return placeBox(transform().localToWorld(), center, size); }

void NavSurface::fields(FieldVisitor& v) {
  v.visit("center", center);
  v.visit("size", size);
}

}  // namespace cf::nav
