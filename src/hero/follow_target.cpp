#include "hero/follow_target.h"

#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "kit/services.h"
#include "hero/camera_placements.h"
#include "minions/minion_sc.h"
#include "platform/core/scene.h"
#include "platform/tween/transform_tweens.h"
#include "ui/score_sc.h"
#include "world/moveboat.h"
#include "world/procedural_manager.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

// The minion a transform belongs to: the first ancestor with a MinionSc. A
// minion that landed on the castle hangs below it, so its root is not enough.
MinionSc* minionAtRoot(Transform& t) {
  for (Transform* p = &t; p; p = p->parent())
    if (auto* m = p->gameObject().getComponent<MinionSc>()) return m;
  return nullptr;
}

}  // namespace

void FollowTarget::start() {
  myManager = scene().findSingleton<GameManager>();
  // The boats and the other props that glide about with no collider; they
  // are all laid with the scene.
  for (moveboat* prop : scene().findObjectsOfType<moveboat>(true)) probe_.addLookOnly(prop->gameObject());
}

void FollowTarget::lateUpdate() {
  if (!target) return;
  CheckFlyers();
  if (target.get() != newtarget.get()) changeTarget();
  if (!targetCube) return;
  ppos = targetCube->position() + offset;
  transform().setPosition(probe_.place(world(), targetCube->position(), ppos, world().time().deltaTime));
  if ((isaiming || lookat) && target) transform().lookAt(target->position());
}

void FollowTarget::CheckFlyers() {
  if (Flyers.size() < 2 || !myManager || myManager->gameover) return;
  for (auto& flyer : Flyers) {
    if (myManager->gameover) break;
    if (!flyer || !target) continue;
    if (flyer->position().z > target->position().z) {
      if (auto* procedural = scene().findSingleton<ProceduralManager>()) procedural->target = flyer->parent();
      target = flyer;
    }
  }
}

void FollowTarget::settleOn(float seconds, int ease) {
  targetCube->setParent(target.get());
  tween::localMove(tweens(*this), *targetCube, Vec3(0), seconds).setEase(static_cast<tween::Ease>(ease));
}

void FollowTarget::glideBackToHero() {
  returning = true;
  const int h = key::height.read(prefs(*this));
  const float y = (h - 1) * 2.5f - 20 + 7 + 0.6f;
  Ref<FollowTarget> self(this);
  const Vec3 home(0, y, -2.5f);
  if (inCohort(*this, cohort::kEnhanced)) {
    tween::move(tweens(*this), *targetCube, home, 3).setEase(tween::Ease::InOutCubic).onComplete([self] {
      if (!self || !self->target) return;
      self->returning = false;
      self->settleOn(1, int(tween::Ease::InOutCubic));
    });
    if (myManager && myManager->trampoline)
      tween::scaleX(tweens(*this), *myManager->trampoline, 1, 1.5f).onComplete([self] {
        if (!self || !self->target || !self->targetCube) return;
        tweens(*self).kill(*self->targetCube);
        self->returning = false;
        self->settleOn(2, int(tween::Ease::OutCubic));
      });
    return;
  }
  tween::move(tweens(*this), *targetCube, home, 2).onComplete([self] {
    if (!self || !self->target) return;
    self->returning = false;
    self->settleOn(0.5f, int(tween::Ease::Linear));
  });
}

void FollowTarget::changeTarget() {
  // The previous main minion lets go of the camera.
  if (!targetCube) return;
  // Only the minion the camera follows is the main one. The centre may have been
  // detached before this change (the attempt reset does so), so every other
  // minion loses the mark, not only the one the centre sat on.
  MinionSc* next = minionAtRoot(*target);
  auto unmark = [next](MinionSc& m) {
    if (&m != next) m.ismain = false;
  };
  if (myManager) myManager->forEachMinion(unmark);
  else
    for (MinionSc* m : scene().findObjectsOfType<MinionSc>(true)) unmark(*m);
  tweens(*this).kill(*targetCube);
  // Back to a new hero, or to the result after the attempt.
  const bool toHero = target->root().gameObject().name().find("Paren") != std::string::npos;
  const bool gameover = myManager && myManager->gameover;
  auto* score = scene().findSingleton<scoreSc>();
  if ((toHero || gameover) && clock(*this).timeSinceLevelLoad > 3) {
    lookat = false;
    if (gameover) {
      tween::move(tweens(*this), *targetCube, target->position(), 0.5f);
      if (over || (score && score->level_over)) {
        lookat = true;
        newtarget = target;
        settleOn(0.5f, int(tween::Ease::Linear));
      }
    } else {
      glideBackToHero();
    }
  } else if (!newtarget) {
    targetCube->setParent(target.get());
    targetCube->setLocalPosition(Vec3(0));
  } else if (minionAtRoot(*newtarget)) {
    settleOn(1.25f, int(tween::Ease::Linear));
  } else {
    targetCube->setParent(target.get());
    targetCube->setLocalPosition(Vec3(0));
  }
  // Remember it and crown the new main minion.
  newtarget = target;
  if (score && score->target) score->target = target;
  if (auto* m = minionAtRoot(*target)) {
    m->ismain = true;
    m->touchres();
  }
}

tween::Tween FollowTarget::animateOffset(const Vec3& to, float seconds) {
  Ref<FollowTarget> self(this);
  return tweens(*this).to<Vec3>(
      this, [self] { return self ? self->offset : Vec3(0); },
      [self](const Vec3& v) {
        if (self) self->offset = v;
      },
      to, seconds);
}

void FollowTarget::Aim() {
  const CameraPlacement p = cameraPlacement(prefs(*this), 1);
  animateOffset(p.offset, 2);
  tween::rotate(tweens(*this), transform(), p.euler, 2);
}

void FollowXZ::update() {
  if (!target) return;
  const Vec3 t = target->position();
  pos = {t.x, falling ? t.y - 25 : -38.6f, t.z};
  transform().setPosition(pos);
}

const MethodTable<CameraCenterSc>& CameraCenterSc::methods() {
  static const MethodTable<CameraCenterSc> t = MethodTable<CameraCenterSc>().add("DelMe", &CameraCenterSc::DelMe);
  return t;
}

void CameraCenterSc::lateUpdate() {
  if (transform().childCount() > 0) {
    setEnabled(false);
    return;
  }
  transform().setRotation(Quat(1, 0, 0, 0));
}

}  // namespace cf::game
