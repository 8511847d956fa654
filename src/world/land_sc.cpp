/*
 * Turns trigger contacts of rag-doll bones into one of three outcomes. A contact first passes the
 * lock and the game-state tests; then a minion still flying takes over the camera, or the body
 * skips on the water, or it lands and is graded and paid. The skip state is copied to every tile
 * after each change, while the lock belongs to the tile that was hit. The score text "?" marks an
 * attempt not yet graded, which keeps the payment to one per attempt.
 */
#include "world/land_sc.h"

#include "flow/cohorts.h"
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
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"
#include "ui/score_sc.h"
#include "world/landing_contact.h"
#include "world/landing_value.h"
#include "world/procedural_manager.h"
#include "kit/progress_keys.h"

namespace cf::game {

const MethodTable<LandSc>& LandSc::methods() {
  static const MethodTable<LandSc> t = MethodTable<LandSc>().add("MakeHit", &LandSc::MakeHit);
  return t;
}

void LandSc::start() {
  MainCanvas = mainCanvas(scene());
  myManager = scene().findSingleton<GameManager>();
}

void LandSc::onTriggerEnter(physics::Collider& other) {
  // Only a rag-doll bone of a minion counts.
  if (canthit || !myManager || myManager->gameover || myManager->landonce) return;
  MinionSc* m = ragdollMinionOf(other);
  if (!m) return;
  // A short lock: one body has many bones.
  canthit = true;
  // The lock is set before any outcome is chosen, so contacts that end in a hand-over or a skip
  // also hold this tile for half a second.
  invoke("MakeHit", 0.5f);
  // Another flyer takes over.
  if (handOver(*m, other)) return;
  // Which minion came down, and is it the one the camera follows?
  par = landing::minionRootOf(other.transform());
  m->truePosZ = other.transform().position().z;
  auto* rig = scene().findSingleton<FollowTarget>(true);
  Transform* anchor = par ? par->childAt({0, 2}) : nullptr;
  // Either sign is enough: the camera follows this minion's anchor, which is child 2 of its child
  // 0, or the minion carries the main flag.
  const bool mainLanding = (anchor && rig && rig->target.get() == anchor) || (par && m->ismain);
  // A skip over the water first in cohort "WaterBounce", else the landing.
  if (inCohort(*this, cohort::kWaterBounce) && waterBounce(*m, other, mainLanding)) return;
  waterLanding(*m, mainLanding);
}

// Passes the main role to the first other minion found flying and returns true. With no such
// minion it returns false and changes nothing, and the contact goes on as a skip or a landing.
bool LandSc::handOver(MinionSc& landing, physics::Collider& bone) {
  for (MinionSc* next : scene().findObjectsOfType<MinionSc>()) {
    if (!next->flying || next == &landing) continue;
    next->BounceCohort(0.5f);
    Transform* body = next->transform().child(0);
    // This is the same child 2 of child 0 that onTriggerEnter compares with the camera target, so
    // the new main minion is recognised when it comes down.
    if (auto* rig = scene().findSingleton<FollowTarget>(true); rig && body) rig->target = body->child(2);
    next->ismain = true;
    if (auto* water = scene().findSingleton<ProceduralManager>()) water->target = body;
    if (inCohort(*this, cohort::kJetpack)) {
      // The flip count carries over, and its remainder by 3 sets the lights: 4 flips light one, 5
      // light two, 6 light none. Nothing is switched off here.
      next->realflips = landing.realflips;
      auto light = [&](std::size_t i) {
        if (i < next->greens.size() && next->greens[i]) setRendererEnabled(next->greens[i]->gameObject(), true);
      };
      if (next->realflips % 3 == 2) {
        light(0);
        light(1);
      } else if (next->realflips % 3 == 1) {
        light(0);
      }
    }
    landing.truePosZ = bone.transform().position().z;
    landing.ismain = false;
    landing.MatchSwim(false);
    return true;
  }
  return false;
}

// The power runs 0.125, 0.0625, 0.03125. The first two accepted contacts bounce the body and halve
// it; the third only ends the skipping, and a later contact is then free to land. The values are
// powers of two, so the halving is exact and the comparison with 0.03125 holds.
bool LandSc::waterBounce(MinionSc& m, physics::Collider& bone, bool mainLanding) {
  if (!mainLanding) {
    // A minion other than the main one swims at once and its contact is used up, so it never
    // reaches waterLanding from here.
    if (m.flying) m.MatchSwim(false);
    return true;
  }
  if (!canbounce) return false;
  store::Store& s = prefs(*this);
  const float now = clock(*this).time;
  if (bouncepower <= 0.03125f) {
    if (now - timer > 0.5f) {
      setTutorialStep(*this, "4", false);
      canbounce = false;
      shareBounces();
    }
    return true;
  }
  // True only at the full power of 0.125, before the first skip: the tutorial moves on, the body's
  // rotation is released and the camera swings to its new view.
  if (bouncepower >= 0.124f) {
    if (key::firstSwipe.read(s) == 0) {
      key::firstSwipe.write(s, 1);
      setTutorialStep(*this, "3", false);
      setTutorialStep(*this, "4", true);
    }
    m.canrotate = false;
    if (Transform* body = m.transform().child(0))
      if (auto* rb = body->gameObject().getComponent<physics::RigidBody>()) {
        rb->setAngularDrag(0);
        rb->setFreeze({}, {});
      }
    if (auto* rig = scene().findSingleton<FollowTarget>(true)) {
      rig->animateOffset({0, 5, -8}, 2);
      tween::rotate(tweens(*this), rig->transform(), Vec3(30, 0, 0), 2);
    }
  }
  // Contacts within 0.5 s of the last bounce are swallowed, on whichever tile they fall, because
  // the timer is shared. The starting value of -9999 lets the first one through.
  if (now - timer <= 0.5f) return true;
  if (myManager->bodyslam) {
    const Vec3 p = bone.transform().position();
    scene().instantiate(*myManager->bodyslam, {p.x, transform().position().y + 0.25f, p.z}, quatFromEuler({-90, 0, 0}));
  }
  m.BounceWater(bouncepower);
  bouncepower *= 0.5f;
  timer = now;
  shareBounces();
  return true;
}

void LandSc::shareBounces() {
  for (LandSc* water : scene().findObjectsOfType<LandSc>(true)) {
    water->canbounce = canbounce;
    water->bouncepower = bouncepower;
    water->timer = timer;
  }
}

// Goes straight to the landing, past the lock, the hand-over and the skips, and treats the minion
// as the main one.
void LandSc::landSunk(MinionSc& sunk) {
  par = sunk.transform();
  waterLanding(sunk, true);
}

void LandSc::waterLanding(MinionSc& m, bool mainLanding) {
  if (!mainLanding) {
    m.MatchSwim(false);
    return;
  }
  auto* score = scene().findSingleton<scoreSc>();
  // Writing the grade below replaces the "?", so a second landing in the same attempt skips the
  // whole block and pays nothing.
  if (score && score->landingscore == "?") {
    store::Store& s = prefs(*this);
    for (GameObject* o : scene().findAllWithTag("RV_Button")) scene().destroy(*o);
    if (key::didtut.read(s) < 1) {
      setTutorialStep(*this, "3", false);
      key::didtut.add(s, 1);
    }
    ManSc* hero = currentHero(*this);
    if (hero) hero->onceouch = true;
    childObject(*MainCanvas, "distpanel").setActive(true);
    buzz(*this, haptics::Impact::Medium);
    const int grade = landing::waterGrade(m.transform().child(0)->up());
    score->landingscore = formatNumber(grade, "0");
    if (hero) playOneShot(*this, hero->reward);
    GameObject& flips = childObject(*MainCanvas, "distpanel2/flips");
    flips.setActive(m.realflips >= 1);
    setText(flips, "");
    m.MatchSwim(true);
    if (GameObject* scores = scene().find("MyScores"))
      if (auto* text = scores->getComponent<ui::Text>()) text->setEnabled(true);
    // This is a world z, so it is converted to feet for the report.
    const float D = score->targetdistance;
    myManager->landbonus = 0;
    myManager->landsubject = "Landed on Water";
    myManager->DoCoins(grade);
    // The round is counted only when the report call returns true.
    if (reportGameFinished(*this, myManager->levelFinished, true, static_cast<int>(feetFromZ(D))))
      key::rounds.add(s, 1);
  }
  if (gameObject().name().find("Placeholder") != std::string::npos) setRendererEnabled(gameObject(), true);
}

}  // namespace cf::game
