/*
 * Turns the tracked body's position into feet for the distance label and the level bar, and plays
 * the celebrations when the bar is full. update runs track first, which calls goalInFlight while
 * the attempt is still going. Once gm.gameover is set, a full bar leads to levelComplete, which
 * builds the closing sequence from tweens and their callbacks. level_over keeps the flight
 * celebration from repeating, endonce the closing one. Neither starts while the tracked minion is
 * sliding.
 */
#include "ui/score_sc.h"

#include "flow/game_manager.h"
#include "kit/services.h"
#include "kit/current_hero.h"
#include "flow/ui_access.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/core/format.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_kinds.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

void activateChild0(Scene& s, const char* name) {
  if (GameObject* o = s.find(name); o && o->transform().childCount() > 0) o->transform().child(0)->gameObject().setActive(true);
}

// The shower is looked up under the main camera; without a camera or that child nothing plays.
void confettiShower(Scene& s) {
  auto* camera = render::Camera::main(s);
  Transform* shower = camera ? camera->transform().find("ConfettiShower") : nullptr;
  if (!shower) return;
  shower->gameObject().setActive(true);
  if (auto* ps = shower->gameObject().getComponent<render::ParticleSystem>()) ps->play();
}

void trailOn(GameManager& gm, Transform* body) {
  if (!gm.confettitrail || !body) return;
  gm.confettitrail->setActive(true);
  // The single trail object is moved to the new body, so the local offset is set after the parent,
  // half a unit above that body's origin.
  gm.confettitrail->transform().setParent(body);
  gm.confettitrail->transform().setLocalPosition({0, 0.5f, 0});
}

// The landed minion floats free again: no drag, not kinematic.
void freeBody(const Ref<Transform>& root) {
  // Tween callbacks call this up to 2 s after the landing, when the body may already be gone.
  if (!root) return;
  if (auto* rb = root->gameObject().getComponent<physics::RigidBody>()) {
    rb->setDrag(0);
    rb->setKinematic(false);
  }
}

}  // namespace

void scoreSc::start() {
  MainCanvas = mainCanvas(scene());
  if (!myMan) myMan = scene().findSingleton<GameManager>();
}

bool scoreSc::targetSliding() const {
  if (!target) return false;
  Transform* root = &target->root();
  // The nearest ancestor with a MinionSc decides, starting at the target itself. If none has one,
  // root stays the topmost transform, the lookup below gives null and the answer is false.
  for (Transform* p = target.get(); p; p = p->parent())
    if (p->gameObject().getComponent<MinionSc>()) {
      root = p;
      break;
    }
  auto* m = root->gameObject().getComponent<MinionSc>();
  return m && m->isSliding;
}

void scoreSc::update() {
  if (!myMan) return;
  if (target) track(*myMan);
  // levelComplete clears endonce only after its own checks pass, so if the rig is not ready this
  // condition holds again and the call is retried next frame.
  if (myMan->gameover && endonce && myMan->mainSlider && myMan->mainSlider->value() >= myMan->mainSlider->maxValue() &&
      !targetSliding())
    levelComplete(*myMan);
}

void scoreSc::track(GameManager& gm) {
  // Distance and grade labels, every frame while a body is tracked.
  if (!gm.gameover) targetdistance = target->position().z;
  if (target2) target2->setText(formatNumber(feetFromZ(targetdistance), "0") + " ft");
  if (target3) target3->setText(landingscore + "/10");
  // Overwritten every frame with the current distance; it is not a running maximum.
  furthest = feetFromZ(targetdistance);
  if (!(furthest > 0) || gm.gameover) return;
  // The bar fills; the panels show at the first foot.
  if (once && MainCanvas) {
    childObject(*MainCanvas, "BarsGreen").setActive(true);
    GameObject& panel = childObject(*MainCanvas, "distpanel");
    panel.setActive(true);
    GameObject& dist = childObject(panel, "dist");
    dist.setActive(true);
    // Cleared here so that the panels are opened and the grow tween is started a single time.
    once = false;
    tween::scale(tweens(*this), dist.transform(), 1.0f, 1);
  }
  if (gm.mainSlider) gm.mainSlider->setValue(furthest);
  goalInFlight(gm);
}

void scoreSc::goalInFlight(GameManager& gm) {
  // Needs a valid target, which update checks before calling track. The bar was set just before
  // this call, so the goal counts in the same frame it is reached.
  if (level_over || !gm.mainSlider || gm.mainSlider->value() < gm.mainSlider->maxValue() || targetSliding()) return;
  ManSc* hero = currentHero(*this);
  if (hero) playOneShot(*this, hero->level);
  if (gm.energy) scene().instantiate(*gm.energy, target->position(), Quat(1, 0, 0, 0));
  trailOn(gm, hero && hero->connected ? hero->connected->child(0) : nullptr);
  confettiShower(scene());
  level_over = true;
  activateChild0(scene(), "Checkered");
}

void scoreSc::levelComplete(GameManager& gm) {
  tween::Tweens& tw = tweens(*this);
  auto* rig = scene().findSingleton<FollowTarget>(true);
  // The body is taken to be two levels above the rig's target. All three links are checked before
  // anything changes, so an early return leaves the state untouched.
  if (!rig || !rig->target || !rig->target->parent() || !rig->target->parent()->parent()) return;
  Ref<Transform> R = rig->target->parent()->parent();
  auto* camera = render::Camera::main(scene());
  // Effects, and the camera settles on the landed minion.
  endonce = false;
  if (gm.energy) scene().instantiate(*gm.energy, target ? target->position() : R->position(), Quat(1, 0, 0, 0));
  rig->over = true;
  trailOn(gm, R->child(0));
  confettiShower(scene());
  level_over = true;
  activateChild0(scene(), "Checkered");
  rig->lookat = true;
  Transform* nextButton = MainCanvas ? MainCanvas->transform().find("TryAgain1") : nullptr;
  GameObject* next = nextButton ? &nextButton->gameObject() : nullptr;
  if (next) setText(childObject(*next, "Text"), "Next Level");
  // The rig is switched on with over and lookat already set, so it does not run a frame on the old
  // flags.
  rig->setEnabled(true);
  rig->switching = false;
  // The body glows and floats free.
  if (Transform* skin = R->child(1))
    if (auto* r = skin->gameObject().getComponent<render::MeshRenderer>()) tween::color(tw, *r, {0, 1, 1, 1}, 3);
  freeBody(R);
  // Field of view, camera offset, the minion stands up and falls into the sky.
  const float fov = gm.FOV_mult * 60;
  // The body is freed again as the tweens end, at 1 s and 2 s, which undoes any drag or kinematic
  // state set in between.
  if (camera) tween::fieldOfView(tw, *camera, fov, 1).onComplete([R] { freeBody(R); });
  rig->animateOffset({-0.5f, 7, -5}, 2).onComplete([R] { freeBody(R); });
  Ref<FollowTarget> rigRef(rig);
  Ref<GameManager> gmRef(gm);
  if (Transform* body = R->child(0))
    tween::rotate(tw, *body, Vec3(0), 2).onComplete([R, rigRef, gmRef] {
      freeBody(R);
      if (!R) return;
      // The path goes through child 0, its child 3 and that one's child 0.
      Transform* figure = R->childAt({0, 3, 0});
      if (!figure) return;
      if (auto* a = figure->gameObject().getComponent<anim::Animator>()) a->setBool("Falling", true);
      if (Transform* skin = figure->child(1))
        if (auto* r = skin->gameObject().getComponent<render::MeshRenderer>())
          tween::color(tweens(*r), *r, {0, 0.5f, 0.5f, 1}, 3);
      if (gmRef && gmRef->warper) {
        gmRef->warper->setActive(true);
        if (auto* f = gmRef->warper->getComponent<FollowXZ>()) {
          if (auto* m = R->gameObject().getComponent<MinionSc>()) f->target = m->head;
          f->falling = true;
        }
      }
      // The rig follows the figure only after the body has turned upright, which takes 2 s.
      if (rigRef) rigRef->target = figure;
    });
  // The sky turns; "Next Level" shows after 3 s (and again at 4 s).
  if (!camera) return;
  tween::backgroundColor(tw, *camera, {0, 0.5f, 0.95f, 1}, 6);
  Ref<GameObject> nextRef(next);
  auto showNext = [nextRef] {
    if (!nextRef) return;
    nextRef->setActive(true);
    setText(childObject(*nextRef, "Text"), "Next Level");
  };
  // These end on the same field of view as the 1 s tween above; what matters here is their
  // completion, which serves as the timer for the button.
  tween::fieldOfView(tw, *camera, fov, 3).onComplete(showNext);
  tween::fieldOfView(tw, *camera, fov, 4).onComplete(showNext);
}

}  // namespace cf::game
