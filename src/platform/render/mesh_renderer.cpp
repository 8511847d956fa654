#include "platform/render/mesh_renderer.h"

#include "platform/render/render_system.h"

namespace cf::render {

MeshRenderer::MeshRenderer(MeshRef mesh, const Color& color, Shading shading)
    : mesh_(std::move(mesh)), slot_(color, shading) {}

MeshRenderer::MeshRenderer(Primitive primitive, const Color& color, Shading shading)
    : MeshRenderer(stockMesh(primitive), color, shading) {}

MeshRenderer::~MeshRenderer() { leaveRenderSystem(*this); }

void MeshRenderer::fields(FieldVisitor& visitor) {
  // Through a copy, so that a dump does not turn a shared material private.
  Color color = sharedMaterial()->color;
  visitor.visit("color", color);
  if (!(color == sharedMaterial()->color)) material().color = color;
}

void MeshRenderer::onEnable() { joinRenderSystem(*this); }
void MeshRenderer::onDisable() { leaveRenderSystem(*this); }

}  // namespace cf::render
