// The one renderer that shows a whole character made of part meshes: put it
// on the body's "Whiteman" object next to a MeshRenderer (which draws
// nothing itself). Every part renderer listed here takes that renderer's
// material and is shown exactly while it is enabled and active, so hiding,
// showing or recolouring "the body's renderer" acts on every part.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/mesh_renderer.h"

namespace cf::anim {

class BodySkin : public ComponentOf<BodySkin> {
 public:
  BodySkin() = default;
  BodySkin(const BodySkin& other) : ComponentOf<BodySkin>(other), parts_(other.parts_) {}
  ~BodySkin() override;

  void addPart(render::MeshRenderer& part) {
    parts_.emplace_back(part);
    shown_ = {};
  }
  const std::vector<Ref<render::MeshRenderer>>& parts() const { return parts_; }

  // Brings the parts in line with the leading renderer now (the animation
  // system does it every frame before the frame is drawn).
  void sync();
  // The same, but only when the leader changed (shown or hidden, or another
  // material) since the last sync: the second pass of a frame.
  void syncIfLeaderChanged();

  void fields(FieldVisitor& visitor) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimationSystem;
  render::MeshRenderer* leader() const;
  void show(render::MeshRenderer* lead, bool visible);
  std::vector<Ref<render::MeshRenderer>> parts_;
  // What the parts were last brought in line with.
  struct Shown {
    const render::MeshRenderer* lead = nullptr;
    const render::Material* material = nullptr;
    bool visible = false;
    bool valid = false;
    bool operator==(const Shown&) const = default;
  } shown_;
  Shown leaderState(const render::MeshRenderer* lead) const;
  struct Membership {
    class AnimationSystem* system = nullptr;
    Membership() = default;
    Membership(const Membership&) {}
    Membership& operator=(const Membership&) { return *this; }
  } membership_;
};

}  // namespace cf::anim
