// Marks an object as a box that agents walk around, cut out of the navigation
// mesh when it is built (it does not move with the object afterwards).
#pragma once

#include "platform/core/component.h"
#include "platform/nav/nav_geometry.h"

namespace cf::nav {

class NavObstacle : public ComponentOf<NavObstacle> {
 public:
  Vec3 center{0};  // local units, box centre
  Vec3 size{1};    // local units, full box size

  // The box in world space, from the object's transform now.
  NavBox worldBox() const;
  void fields(FieldVisitor& v) override;
};

}  // namespace cf::nav
