/*
 * Ties a trail's point recording to its object's position and its membership of the render system
 * to being enabled.
 */
#include "platform/render/trail_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/render_system.h"

namespace cf::render {

TrailRenderer::~TrailRenderer() { leaveRenderSystem(*this); }

void TrailRenderer::record(float now) {
  if (hasOwner()) sim_.update(now, transform().position());
}

void TrailRenderer::fields(FieldVisitor& visitor) {
  Renderer::fields(visitor);
  // A reference to the live settings, so a value the visitor changes applies directly.
  TrailSettings& s = sim_.settings();
  visitor.visit("time", s.time);
  visitor.visit("startWidth", s.startWidth);
  visitor.visit("endWidth", s.endWidth);
  visitor.visit("startColor", s.startColor);
  visitor.visit("endColor", s.endColor);
  visitor.visit("emitting", s.emitting);
}

void TrailRenderer::onEnable() { joinRenderSystem(*this); }
void TrailRenderer::onDisable() { leaveRenderSystem(*this); }

}  // namespace cf::render
