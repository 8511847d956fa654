/*
 * Keeps a tube component in the render system while it is enabled, takes it out on destruction,
 * and exposes its radius and facet count.
 */
#include "platform/render/tube_renderer.h"

#include "platform/render/render_system.h"

namespace cf::render {

TubeRenderer::~TubeRenderer() { leaveRenderSystem(*this); }

void TubeRenderer::fields(FieldVisitor& visitor) {
  Renderer::fields(visitor);
  visitor.visit("radius", radius);
  visitor.visit("sides", sides);
}

void TubeRenderer::onEnable() { joinRenderSystem(*this); }
void TubeRenderer::onDisable() { leaveRenderSystem(*this); }

}  // namespace cf::render
