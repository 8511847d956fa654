// A renderer's hold on its material. By default the renderer owns its own
// instance: copying the renderer (template instancing) copies the material,
// so recolouring one copy leaves the others alone. A material set with
// setShared() is shared until material() is asked for, which then makes a
// private copy first, as engines do with per-renderer materials.
#pragma once

#include <cassert>

#include "platform/render/material.h"

namespace cf::render {

class MaterialSlot {
 public:
  MaterialSlot() : material_(std::make_shared<Material>()) {}
  explicit MaterialSlot(const Color& color, Shading shading = Shading::Lit)
      : material_(makeMaterial(color, shading)) {}
  MaterialSlot(const MaterialSlot& other)
      : material_(other.owned_ ? std::make_shared<Material>(*other.material_) : other.material_),
        owned_(other.owned_) {}
  MaterialSlot& operator=(const MaterialSlot& other) {
    if (this != &other) *this = MaterialSlot(other);
    return *this;
  }
  MaterialSlot(MaterialSlot&&) = default;
  MaterialSlot& operator=(MaterialSlot&&) = default;

  // This renderer's own material, made a private copy first if it was shared.
  Material& instance() { return *instanceRef(); }
  const MaterialRef& instanceRef() {
    if (!owned_) {
      material_ = std::make_shared<Material>(*material_);
      owned_ = true;
    }
    return material_;
  }
  // The material as it is, shared or not; reading does not copy.
  const MaterialRef& shared() const { return material_; }
  void setShared(MaterialRef material) {
    assert(material && "a renderer needs a material");
    material_ = std::move(material);
    owned_ = false;
  }
  bool owned() const { return owned_; }

 private:
  MaterialRef material_;
  bool owned_ = true;
};

}  // namespace cf::render
