// An interface marker kept over the body the camera follows: every frame,
// after the camera rig has moved, the followed body's screen point (pixels)
// divided by the parent canvas' scale becomes the marker's anchored position,
// so the marker wants its anchors at the canvas' bottom-left corner.
#pragma once

#include "platform/core/behaviour.h"

namespace cf::render {
class Camera;
}

namespace cf::game {

class Tracksc : public BehaviourOf<Tracksc> {
 public:
  void start() override;
  void lateUpdate() override;

  Ref<Transform> target;  // declared by the scene data; the rig's target is followed
  Ref<render::Camera> main;
  Vec2 pos{0};  // canvas units, last anchored position

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("target", target);
    v.visit("main", main);
    v.visit("pos.x", pos.x);
    v.visit("pos.y", pos.y);
  }
};

}  // namespace cf::game
