// The launch input on "Jumper": a tap, or press-hold-release in the hold scheme.
#include "flow/aim_sc.h"
#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "kit/services.h"
#include "kit/current_hero.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "platform/anim/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

// CubeReticle must have a child 0, as the pointer is dereferenced unchecked.
Transform& sliderTarget(const Component& c) { return *sceneObject(c, "CubeReticle").transform().child(0); }

}  // namespace

void GameManager::Jump() {
  // In the hold scheme the launch comes from MouseUp instead, so a tap must not start the hero
  // here.
  if (inCohort(*this, cohort::kTapnHold)) return;
  if (ManSc* hero = currentHero(*this); hero && !hero->didstart) hero->starter = true;
}

void GameManager::MouseDown() {
  // The call is delayed by 12.5 ms and made by name, so MakeTap has to stay in the method table.
  if (inCohort(*this, cohort::kTapnHold) && canjump) invoke("MakeTap", 0.0125f);
}

void GameManager::MakeTap() {
  // A press shorter than the delay starts nothing.
  cancelInvoke("MakeTap");
  // Returning here leaves cantap false, so the release that follows is ignored by MouseUp as well.
  if (!pointer(*this).pointerHeld() || !newpar) return;
  // Aiming: the target slides and the rig follows it.
  if (Transform* first = newpar->transform().childCount() > 0 ? newpar->transform().child(0) : nullptr)
    if (auto* a = first->gameObject().getComponent<anim::Animator>()) a->setBool("Aiming", true);
  if (auto* target = sliderTarget(*this).gameObject().getComponent<TargetSc>()) target->Move();
  // Marks that aiming has really begun; MouseUp launches only when this is set.
  cantap = true;
  if (auto* aim = newpar->getComponent<AimSc>()) aim->setEnabled(true);
  // The first tutorial hint and the wallet hide while the player aims.
  if (key::didtut.read(prefs(*this)) <= 0) childObject(sceneObject(*this, "Tutorial"), "1").setActive(false);
  childObject(*MainCanvas, "TotalMoney").setActive(false);
}

void GameManager::MouseUp() {
  // All three must hold: the hold scheme, an armed launch and an aim begun by MakeTap. Clearing
  // cantap next makes a second release do nothing.
  if (!inCohort(*this, cohort::kTapnHold) || !canjump || !cantap) return;
  cantap = false;
  Transform& target = sliderTarget(*this);
  if (auto* t = target.gameObject().getComponent<TargetSc>()) t->Stop();
  ManSc* hero = currentHero(*this);
  if (hero)
    if (auto* a = hero->gameObject().getComponent<anim::Animator>()) a->setBool("Aiming", false);
  childObject(*MainCanvas, "Jumper").setActive(false);
  if (auto* r = target.gameObject().getComponent<render::MeshRenderer>()) r->setEnabled(false);
  // Raises the same flag as Jump does for a tap; didstart keeps a hero already under way from
  // being started again.
  if (hero && !hero->didstart) hero->starter = true;
  if (auto* rig = scene().findSingleton<FollowTarget>(true)) {
    // The offset and the rotation are given the same duration of 4, so the camera's move and turn
    // run side by side.
    rig->animateOffset({0, 5.8f, 2.517f}, 4);
    tween::rotate(tweens(*this), rig->transform(), Vec3(75, 180, 0), 4).setEase(tween::Ease::Linear);
  }
}

// Brings the target back to the reticle's own origin over half a second, undoing the slide that
// Move began.
void GameManager::SS() { tween::localMove(tweens(*this), sliderTarget(*this), Vec3(0), 0.5f); }

}  // namespace cf::game
