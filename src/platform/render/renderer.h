// What every drawing component shares: an enabled flag (the component's own)
// and a material, so game code can switch or recolour "the renderer" of an
// object without knowing whether it draws a mesh, a rope or a trail.
#pragma once

#include "platform/core/component.h"
#include "platform/render/material_slot.h"

namespace cf::render {

class Renderer : public Component {
 public:
  using KeySelf = Renderer;
  bool isA(TypeKey key) const override { return key == typeKey<Renderer>() || Component::isA(key); }
  Renderer() = default;
  explicit Renderer(const Color& color, Shading shading = Shading::Lit) : slot_(color, shading) {}

  // This renderer's own material (a private copy is made first if it was shared).
  Material& material() { return slot_.instance(); }
  // The same, as a reference others may keep and recolour.
  const MaterialRef& materialRef() { return slot_.instanceRef(); }
  // Read or share the material without copying it.
  const MaterialRef& sharedMaterial() const { return slot_.shared(); }
  void setSharedMaterial(MaterialRef material) { slot_.setShared(std::move(material)); }

  void fields(FieldVisitor& visitor) override;

 private:
  MaterialSlot slot_;
};

}  // namespace cf::render
