/*
 * Sets up a renderer's mesh and material and keeps its place in the render system: enabling joins,
 * disabling leaves.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_system.h"

namespace cf::render {

MeshRenderer::MeshRenderer(MeshRef mesh, const Color& color, Shading shading)
    : mesh_(std::move(mesh)) {
  material().color = color;
  material().shading = shading;
}

MeshRenderer::MeshRenderer(Primitive primitive, const Color& color, Shading shading)
    : MeshRenderer(stockMesh(primitive), color, shading) {}

// Leaves here too, so that no list keeps a pointer to a destroyed renderer.
MeshRenderer::~MeshRenderer() { leaveRenderSystem(*this); }

void MeshRenderer::onEnable() { joinRenderSystem(*this); }
void MeshRenderer::onDisable() { leaveRenderSystem(*this); }

}  // namespace cf::render
