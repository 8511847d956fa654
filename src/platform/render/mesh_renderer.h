// Draws a mesh at its object's transform with a material.
#pragma once

#include "platform/render/mesh.h"
#include "platform/render/registration.h"
#include "platform/render/renderer.h"
#include "platform/render/stock_meshes.h"

namespace cf::render {

// Pairs a shared, read-only mesh with the material from its base and is registered for drawing
// while enabled. setMesh swaps only this renderer's pointer, so others on the old mesh are
// unaffected.
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
 public:
  // The mesh stays null until setMesh is called.
  MeshRenderer() = default;
  explicit MeshRenderer(MeshRef mesh, const Color& color = Color::white(),
                        Shading shading = Shading::Lit);
  explicit MeshRenderer(Primitive primitive, const Color& color = Color::white(),
                        Shading shading = Shading::Lit);
  ~MeshRenderer() override;

  const MeshRef& mesh() const { return mesh_; }
  void setMesh(MeshRef mesh) { mesh_ = std::move(mesh); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  MeshRef mesh_;
  // The render lists reach this through RegistrationAccess.
  Registration registration_;
};

}  // namespace cf::render
