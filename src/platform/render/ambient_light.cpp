/*
 * Joins the light to the render system while it is enabled; disabling or destroying it leaves
 * again.
 */
#include "platform/render/ambient_light.h"

#include "platform/render/render_system.h"

namespace cf::render {

AmbientLight::~AmbientLight() { leaveRenderSystem(*this); }

void AmbientLight::fields(FieldVisitor& visitor) {
  visitor.visit("sky", sky);
  visitor.visit("ground", ground);
}

void AmbientLight::onEnable() { joinRenderSystem(*this); }
void AmbientLight::onDisable() { leaveRenderSystem(*this); }

}  // namespace cf::render
