/*
 * Exposes the ground's finish as named fields and ties its place in the render system to being
 * enabled.
 */
#include "platform/render/ground_look.h"

#include "platform/render/render_system.h"

namespace cf::render {

// Leaving here too covers an object destroyed without onDisable having run.
GroundLook::~GroundLook() { leaveRenderSystem(*this); }

void GroundLook::fields(FieldVisitor& visitor) {
  visitor.visit("patches", look.patches);
  visitor.visit("speckle", look.speckle);
  visitor.visit("hollow", look.hollow);
  visitor.visit("sparkle", look.sparkle);
  visitor.visit("drift", look.drift);
  visitor.visit("driftLength", look.driftLength);
}

void GroundLook::onEnable() { joinRenderSystem(*this); }
void GroundLook::onDisable() { leaveRenderSystem(*this); }

}  // namespace cf::render
