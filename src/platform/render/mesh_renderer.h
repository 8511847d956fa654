// Draws a mesh at its object's transform with a material.
#pragma once

#include "platform/core/component.h"
#include "platform/render/material_slot.h"
#include "platform/render/mesh.h"
#include "platform/render/registration.h"
#include "platform/render/stock_meshes.h"

namespace cf::render {

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MeshRef mesh, const Color& color = Color::white(),
                        Shading shading = Shading::Lit);
  explicit MeshRenderer(Primitive primitive, const Color& color = Color::white(),
                        Shading shading = Shading::Lit);
  ~MeshRenderer() override;

  const MeshRef& mesh() const { return mesh_; }
  void setMesh(MeshRef mesh) { mesh_ = std::move(mesh); }

  // This renderer's own material (a private copy is made first if it was shared).
  Material& material() { return slot_.instance(); }
  // The same, as a reference others may keep and recolour.
  const MaterialRef& materialRef() { return slot_.instanceRef(); }
  // Read or share the material without copying it.
  const MaterialRef& sharedMaterial() const { return slot_.shared(); }
  void setSharedMaterial(MaterialRef material) { slot_.setShared(std::move(material)); }

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend struct RegistrationAccess;
  MeshRef mesh_;
  MaterialSlot slot_;
  Registration registration_;
};

}  // namespace cf::render
