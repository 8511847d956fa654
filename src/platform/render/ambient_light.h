// Sky-and-ground ambient light of a part of the scene (a world's terrain): the
// first live one overrides the scene's RenderSettings ambient, so switching
// terrains switches the ambient with them.
#pragma once

#include "platform/core/component.h"
#include "platform/render/registration.h"

namespace cf::render {

class AmbientLight : public ComponentOf<AmbientLight> {
 public:
  Color sky{0.42f, 0.45f, 0.52f, 1};     // on surfaces facing up
  Color ground{0.30f, 0.29f, 0.27f, 1};  // on surfaces facing down

  ~AmbientLight() override;
  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  Registration registration_;
};

}  // namespace cf::render
