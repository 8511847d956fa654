// How the ground of a part of the scene (a world's terrain) is finished: the
// tint patches, the sparkle and the drifts that faces looking up get. The
// first live one is the frame's; switching terrains switches it with them.
#pragma once

#include "platform/core/component.h"
#include "platform/render/frame.h"
#include "platform/render/registration.h"

namespace cf::render {

class GroundLook : public ComponentOf<GroundLook> {
 public:
  GroundState look;

  ~GroundLook() override;
  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  Registration registration_;
};

}  // namespace cf::render
