// A trampoline's answer to a bounce: its pad squashes and springs back,
// flashes white for a moment, and a burst (a ring and sparks) goes off on it.
// Look only; TrampolineSc calls play().
#pragma once

#include "platform/core/behaviour.h"
#include "platform/render/particle_system.h"

namespace cf::game {

class PadSpring : public BehaviourOf<PadSpring> {
 public:
  void play();

  Ref<Transform> pad;          // the part that squashes and flashes
  float squash = 0.35f;        // height share at the deepest [> 0]
  float springSeconds = 0.45f; // back to full height, out-elastic
  Ref<render::ParticleSystem> burst;  // restarted at each bounce, with its children

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("pad", pad);
    v.visit("squash", squash);
    v.visit("springSeconds", springSeconds);
    v.visit("burst", burst);
  }

 private:
  // The pad at rest, taken at the first bounce, so a bounce during the last
  // one's spring does not shrink it for good.
  bool taken_ = false;
  Vec3 restScale_{1};
  Color restColor_;
};

}  // namespace cf::game
