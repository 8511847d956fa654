// A look that belongs to another renderer's object, such as the hero's cap and
// gloves on his body: shown only while that renderer is, so hiding the body
// (the CM panel's switch) does not leave them floating in the air.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/render/mesh_renderer.h"

namespace cf::game {

class ShownWith : public BehaviourOf<ShownWith> {
 public:
  void lateUpdate() override;

  Ref<render::MeshRenderer> leader;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override { v.visit("leader", leader); }
};

}  // namespace cf::game
