#include "platform/anim/body_skin.h"

#include "platform/anim/animation_system.h"
#include "platform/core/game_object.h"

namespace cf::anim {

BodySkin::~BodySkin() { AnimationSystem::leave(*this); }

void BodySkin::sync() {
  const render::MeshRenderer* leader = hasOwner() ? gameObject().getComponent<render::MeshRenderer>() : nullptr;
  show(leader && leader->isActiveAndEnabled() && isActiveAndEnabled());
}

void BodySkin::show(bool visible) {
  render::MeshRenderer* leader = hasOwner() ? gameObject().getComponent<render::MeshRenderer>() : nullptr;
  for (const Ref<render::MeshRenderer>& ref : parts_) {
    render::MeshRenderer* part = ref.get();
    if (!part) continue;
    if (leader && part->sharedMaterial() != leader->materialRef()) part->setSharedMaterial(leader->materialRef());
    if (part->enabled() != visible) part->setEnabled(visible);
  }
}

void BodySkin::fields(FieldVisitor& visitor) { visitor.visit("parts", parts_); }

void BodySkin::onEnable() {
  AnimationSystem::join(*this);
  sync();
}

// A disabled skin hides the body, as a disabled renderer would.
void BodySkin::onDisable() {
  AnimationSystem::leave(*this);
  show(false);
}

}  // namespace cf::anim
