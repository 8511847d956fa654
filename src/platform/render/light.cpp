/*
 * Exposes the light's colour and intensity as fields, and joins or leaves the render system as it
 * is enabled, disabled or destroyed.
 */
#include "platform/render/light.h"

#include "platform/render/render_system.h"

namespace cf::render {

Light::~Light() { leaveRenderSystem(*this); }

void Light::fields(FieldVisitor& visitor) {
  visitor.visit("color", color);
  visitor.visit("intensity", intensity);
}

void Light::onEnable() { joinRenderSystem(*this); }
void Light::onDisable() { leaveRenderSystem(*this); }

}  // namespace cf::render
