// Marks an object as walkable ground for the navigation mesh built when the
// scene starts: the top face of a box in the object's local space.
#pragma once

#include "platform/core/component.h"
#include "platform/nav/nav_geometry.h"

namespace cf::nav {

class NavSurface : public ComponentOf<NavSurface> {
 public:
  Vec3 center{0};  // local units, box centre
  Vec3 size{1};    // local units, full box size; the face pointing most nearly up is walked on

  // The box in world space, from the object's transform now.
  NavBox worldBox() const;
  void fields(FieldVisitor& v) override;
};

}  // namespace cf::nav
