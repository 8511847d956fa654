/*
 * Moves the aiming aids, with behaviour that depends on the kTapnHold cohort. AimSc turns its
 * object from the reticle's yaw, or in that cohort from the inner reticle's depth. TargetSc slides
 * back and forth through two tweens that start each other until Stop. UpDownSc acts in that cohort
 * alone, where it stills its spin and hides its first child.
 */
#include "flow/aim_sc.h"

#include "flow/auto_move_and_rotate.h"
#include "flow/cohorts.h"
#include "flow/rules.h"
#include "kit/services.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"

namespace cf::game {

namespace {
render::MeshRenderer* rendererOf(Transform* t) { return t ? t->gameObject().getComponent<render::MeshRenderer>() : nullptr; }
}  // namespace

void AimSc::start() {
  reticle = sceneObject(*this, "CubeReticle").transform();
  reticle2 = reticle->child(0);
  initZ = reticle2->position().z;
}

void AimSc::update() {
  // Nothing to follow until start has found the reticle.
  if (!reticle) return;
  if (!inCohort(*this, cohort::kTapnHold)) {
    // The rule turns the reticle's yaw into a full rotation, applied at once; its y part is also
    // kept in match.
    const Vec3 e = rules::aimFromReticleYaw(reticle->eulerAngles().y);
    match = e.y;
    transform().setEulerAngles(e);
    return;
  }
  auto* r = rendererOf(reticle2.get());
  // The pitch is three degrees per unit of world z, so z = 10 aims at 30. It is eased over 0.1
  // seconds and only while the inner reticle is drawn.
  if (r && r->enabled()) tween::rotate(tweens(*this), transform(), Vec3(3 * reticle2->position().z, 0, 0), 0.1f);
}

const MethodTable<TargetSc>& TargetSc::methods() {
  static const MethodTable<TargetSc> t = MethodTable<TargetSc>()
                                             .add("Move", &TargetSc::Move)
                                             .add("MoveForward", &TargetSc::MoveForward)
                                             .add("MoveBack", &TargetSc::MoveBack)
                                             .add("Stop", &TargetSc::Stop);
  return t;
}

void TargetSc::Move() {
  // Starts from the origin so that the first leg covers the full ten units in its 1.5 seconds.
  transform().setLocalPosition(Vec3(0));
  if (auto* r = gameObject().getComponent<render::MeshRenderer>()) r->setEnabled(true);
  MoveForward();
}

void TargetSc::MoveForward() {
  // The callback holds a Ref and tests it, because the target may be gone by the time the tween
  // completes.
  Ref<TargetSc> self(this);
  tween::localMoveZ(tweens(*this), transform(), -10, 1.5f).setEase(tween::Ease::Linear).onComplete([self] {
    if (self) self->MoveBack();
  });
}

void TargetSc::MoveBack() {
  Ref<TargetSc> self(this);
  tween::localMoveZ(tweens(*this), transform(), 0, 1.5f).setEase(tween::Ease::Linear).onComplete([self] {
    if (self) self->MoveForward();
  });
}

void TargetSc::Stop() {
  if (auto* r = gameObject().getComponent<render::MeshRenderer>()) r->setEnabled(false);
  // Ends the back and forth: each leg is started by the completion of the one before, so removing
  // the running tween breaks the chain.
  tweens(*this).kill(transform());
}

const MethodTable<UpDownSc>& UpDownSc::methods() {
  static const MethodTable<UpDownSc> t = MethodTable<UpDownSc>().add("DoHide", &UpDownSc::DoHide);
  return t;
}

void UpDownSc::start() {
  if (!inCohort(*this, cohort::kTapnHold)) return;
  if (auto* spin = gameObject().getComponent<AutoMoveAndRotate>()) {
    spin->isPurple = true;
    // The component stays in place but turns by zero degrees per second.
    spin->rotateDegreesPerSecond.value = Vec3(0);
  }
  DoHide();
  // Hides once now and again 0.15 seconds later, which also catches a renderer switched back on in
  // between. The call goes by name, so "DoHide" must stay in the method table.
  invoke("DoHide", 0.15f);
}

void UpDownSc::DoHide() {
  if (transform().childCount() == 0) return;
  if (auto* r = rendererOf(transform().child(0))) r->setEnabled(false);
}

}  // namespace cf::game
