/*
 * Gives an obstacle's box in world space from its current transform, and exposes its two local
 * settings as fields.
 */
#include "platform/nav/nav_obstacle.h"

#include "platform/core/transform.h"

namespace cf::nav {

NavBox NavObstacle::worldBox() const { return placeBox(transform().localToWorld(), center, size); }

void NavObstacle::fields(FieldVisitor& v) {
  v.visit("center", center);
  v.visit("size", size);
}

}  // namespace cf::nav
