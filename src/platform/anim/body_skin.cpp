/*
 * Copies one leading renderer's material and visibility onto a list of part renderers. Every sync
 * ends by storing a snapshot of the leader, and syncIfLeaderChanged compares against it to skip
 * needless work.
 */
#include "platform/anim/body_skin.h"

#include "platform/anim/animation_system.h"
#include "platform/core/game_object.h"

namespace cf::anim {

BodySkin::~BodySkin() { AnimationSystem::leave(*this); }

render::MeshRenderer* BodySkin::leader() const {
  return hasOwner() ? gameObject().getComponent<render::MeshRenderer>() : nullptr;
}

// Setting valid to true makes this differ from a default Shown, so clearing shown_ forces the next
// check to sync.
BodySkin::Shown BodySkin::leaderState(const render::MeshRenderer* lead) const {
  return {lead, lead ? lead->sharedMaterial().get() : nullptr, lead && lead->isActiveAndEnabled() && isActiveAndEnabled(),
          true};
}

void BodySkin::sync() {
  render::MeshRenderer* lead = leader();
  show(lead, lead && lead->isActiveAndEnabled() && isActiveAndEnabled());
  // Taken after show, which may give the leader a private material; an earlier snapshot would look
  // changed at the next check.
  shown_ = leaderState(lead);
}

void BodySkin::syncIfLeaderChanged() {
  if (leaderState(leader()) != shown_) sync();
}

void BodySkin::show(render::MeshRenderer* lead, bool visible) {
  // The leader's own material, fetched at the first live part (fetching makes it private).
  const render::MaterialRef* material = nullptr;
  for (const Ref<render::MeshRenderer>& ref : parts_) {
    render::MeshRenderer* part = ref.get();
    if (!part) continue;
    if (lead && !material) material = &lead->materialRef();
    // Parts are written only where they differ. Without a leader they keep their material and are
    // hidden.
    if (material && part->sharedMaterial() != *material) part->setSharedMaterial(*material);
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
  show(leader(), false);
  shown_ = {};
}

}  // namespace cf::anim
