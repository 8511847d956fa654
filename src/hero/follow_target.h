// The camera rig on the main camera: a camera centre glides to the followed
// body and the camera sits at the centre plus an offset that other behaviours
// animate between placements.
#pragma once

#include <vector>

#include "hero/camera_probe.h"
#include "platform/core/behaviour.h"
#include "platform/tween/tween.h"

namespace cf::game {

class GameManager;

class FollowTarget : public BehaviourOf<FollowTarget> {
 public:
  void start() override;
  void lateUpdate() override;

  // Back to camera placement 1 over 2 s.
  void Aim();
  // Animates `offset` (world units from the camera centre).
  tween::Tween animateOffset(const Vec3& to, float seconds);
  // Moves the camera to the flyer furthest ahead.
  void CheckFlyers();

  Ref<Transform> target;
  Vec3 offset{0, 7.5f, 0};
  bool switching = false;
  Ref<Transform> newTarget;
  bool over = false;
  Ref<GameManager> myManager;
  std::vector<Ref<Transform>> Flyers;
  bool lookat = false;
  bool returning = false;
  Ref<Transform> newtarget;
  Vec3 ppos{0};
  bool isaiming = false;
  Ref<Transform> targetCube;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("target", target);
    v.visit("offset", offset);
    v.visit("switching", switching);
    v.visit("newTarget", newTarget);
    v.visit("over", over);
    v.visit("myManager", myManager);
    v.visit("Flyers", Flyers);
    v.visit("lookat", lookat);
    v.visit("returning", returning);
    v.visit("newtarget", newtarget);
    v.visit("ppos", ppos);
    v.visit("isaiming", isaiming);
    v.visit("targetCube", targetCube);
  }

 private:
  void changeTarget();
  CameraProbe probe_;
  void glideBackToHero();
  void settleOn(float seconds, int ease);
};

// Keeps the speed-lines effect under the followed head.
class FollowXZ : public BehaviourOf<FollowXZ> {
 public:
  void update() override;
  Ref<Transform> target;
  bool falling = false;
  float posY = -38.6f;
  Vec3 pos{0};

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("target", target);
    v.visit("falling", falling);
    v.visit("posY", posY);
    v.visit("pos", pos);
  }
};

// Keeps its object unrotated until it gets a child.
class CameraCenterSc : public BehaviourOf<CameraCenterSc> {
 public:
  static const MethodTable<CameraCenterSc>& methods();
  void lateUpdate() override;
  void DelMe() { setEnabled(false); }
};

}  // namespace cf::game
