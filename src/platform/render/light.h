// A directional light along its object's forward axis. The scene is lit by
// the first live one (a scene has one).
#pragma once

#include "platform/core/component.h"
#include "platform/render/registration.h"

namespace cf::render {

class Light : public ComponentOf<Light> {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;  // multiplies the colour [>= 0]

  ~Light() override;
  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  Registration registration_;
};

}  // namespace cf::render
