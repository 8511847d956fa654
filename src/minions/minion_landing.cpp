// What a minion does when it comes down: swim in the water, bounce off a
// trampoline or the water, slide and spring off, or dance on the castle.
#include <cmath>

#include "cm/cm_manager.h"
#include "flow/cohorts.h"
#include "flow/game_manager.h"
#include "kit/services.h"
#include "platform/core/format.h"
#include "kit/current_hero.h"
#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"
#include "ui/cohort4ui.h"
#include "ui/score_sc.h"
#include "ui/ui_manager.h"
#include "kit/progress_keys.h"

namespace cf::game {

namespace {

constexpr float kSwimY = -39.14f;     // world y a swimmer rests at
constexpr float kDanceY = -36.5f;     // world y of a dancer on the castle
constexpr float kSwimCorridorX = 12;  // cohort "Enhanced" swims back inside it

// The hero's one-shot sound, its pitch drawn in [0.9, 1.1] when asked.
void playHeroSound(MinionSc& m, const Ref<GameObject>& sound, bool varyPitch) {
  if (auto* src = playOneShot(m, sound); src && varyPitch) src->setPitch(m.world().random().range(0.9f, 1.1f));
}

// The star trail follows the bouncing body root.
void attachStarTrail(MinionSc& m) {
  auto* gm = m.scene().findSingleton<GameManager>();
  Transform* body = m.transform().child(0);
  if (!gm || !gm->starTrail || !body) return;
  gm->starTrail->setActive(true);
  gm->starTrail->transform().setParent(body);
  gm->starTrail->transform().setLocalPosition({0, 0.5f, 0});
}

// After the main minion's water landing: maybe offer to triple the reward.
void offerTripleWinnings(MinionSc& m) {
  store::Store& s = prefs(m);
  const bool draw = m.world().random().value() < 0.25f;
  if (!draw || !publisher(m).isRewardedVideoAvailable() || !adsAllowed(m) || key::attempts.read(s) <= 3) return;
  auto* score = m.scene().findSingleton<scoreSc>();
  if (!score || !(score->furthest > key::levelHighscore.read(s) * 0.5f)) return;
  auto* ui = m.scene().findSingleton<UIManager>();
  GameObject* canvas = mainCanvas(m.scene());
  if (!ui || !ui->RV_3 || !canvas) return;
  m.TT = m.scene().instantiate(*ui->RV_3, &canvas->transform()).transform();
  m.invoke("RV_Price", 0.1f);
}

// Game time tween of a rigid body's drag.
void dragTo(tween::Tweens& tw, physics::RigidBody& rb, float to, float seconds) {
  Ref<physics::RigidBody> r(rb);
  tw.to<float>(
      &rb, [r] { return r ? r->drag() : 0.0f; },
      [r](float v) {
        if (r) r->setDrag(v);
      },
      to, seconds);
}

Routine swimSequence(MinionSc& m) {
  Ref<MinionSc> self(m);
  co_await seconds(0.5f);
  if (!self) co_return;
  tween::Tweens& tw = tweens(m);
  Transform* body = m.transform().child(0);
  if (!body) co_return;
  // Down to the swimming height and back to where the body touched the water.
  tween::moveY(tw, *body, kSwimY, 3);
  tween::moveZ(tw, *body, m.truePosZ, 3);
  if (inCohort(m, cohort::kEnhanced)) {
    const float x = body->position().x;
    if (x > kSwimCorridorX) tween::moveX(tw, *body, kSwimCorridorX, 3);
    if (x < -kSwimCorridorX) tween::moveX(tw, *body, -kSwimCorridorX, 3);
  }
  // The swimming figure takes over from the rag doll.
  for (auto& rb : m.rigs)
    if (rb) rb->setKinematic(true);
  if (!m.swimming) co_return;
  if (Transform* holder = m.swimming->parent()) holder->setLocalPosition({-0.008f, 0.807f, -0.007f});
  co_await endOfFrame();
  if (!self || !m.swimming) co_return;
  auto* swimmer = m.swimming->gameObject().getComponent<anim::Animator>();
  if (swimmer) swimmer->setEnabled(true);
  co_await endOfFrame();
  co_await nextPhysicsStep();
  if (!self || !m.swimming) co_return;
  if (Transform* skin = m.transform().find("Whiteman")) setRendererEnabled(skin->gameObject(), false);
  if (Transform* skin = m.swimming->find("Whiteman")) setRendererEnabled(skin->gameObject(), true);
  if (swimmer) {
    swimmer->setSpeed(3);
    Ref<anim::Animator> a(swimmer);
    tw.to<float>(
        swimmer, [a] { return a ? a->speed() : 1.0f; },
        [a](float v) {
          if (a) a->setSpeed(v);
        },
        1.0f, 2);
  }
}

}  // namespace

void MinionSc::addLandingMethods(MethodTable<MinionSc>& table) {
  table.add("MatchWithSwim", &MinionSc::MatchWithSwim)
      .add("Bounce2", &MinionSc::Bounce2)
      .add("DoBounceEnable", &MinionSc::DoBounceEnable)
      .add("DoCohort", &MinionSc::DoCohort)
      .add("NoStar", &MinionSc::NoStar);
}

void MinionSc::MatchSwim(bool ismainLanding) {
  tween::Tweens& tw = tweens(*this);
  Transform* body = transform().child(0);
  // Out of the air with a splash, heard only for the main landing.
  flying = false;
  if (explo && body) {
    GameObject& splash = scene().instantiate(*explo, body->position(), quatFromEuler({-90, 0, 0}));
    if (auto* src = splash.getComponent<audio::AudioSource>()) {
      src->setPitch(world().random().range(0.9f, 1.1f));
      src->setVolume(ismainLanding && key::sfx.read(prefs(*this)) != 0 ? 0.5f : 0.0f);
    }
  }
  // The attempt's end: the result panel and every other flyer stops.
  if (ismainLanding) {
    clearFlipLabel();
    offerTripleWinnings(*this);
    setCanvasChildActive(*this, "distpanel2", true);
    setCanvasChildActive(*this, "TotalMoney", false);
    if (GameObject* card = canvasChild(*this, "EnhancedUI")) {
      const bool enhanced = inCohort(*this, cohort::kEnhanced);
      card->setActive(enhanced);
      if (auto* ui = card->getComponent<cohort4UI>(); ui && enhanced) ui->DoIt();
    }
    for (MinionSc* m : scene().findObjectsOfType<MinionSc>())
      if (m->flying) m->call("Halt");  // by name: the crowd feature owns Halt
  }
  // Slow down in the water and turn upright, keeping the heading.
  for (auto& rb : rigs) {
    if (!rb) continue;
    const Vec3 v = rb->velocity();
    const float speed = glm::length(v);
    rb->setVelocity(speed > 0 ? v / speed * 10.0f : Vec3(0));
    dragTo(tw, *rb, 15, 2);
  }
  for (auto& trail : trails) {
    if (!trail) continue;
    trail->setEnabled(false);
    trail->gameObject().setActive(false);
  }
  if (body) tween::rotate(tw, *body, Vec3(0, body->eulerAngles().y, 0), 2).setEase(tween::Ease::Linear);
  // The swimming figure takes over.
  MatchWithSwim();
}

void MinionSc::MatchWithSwim() {
  if (onlyonce) startRoutine(swimSequence(*this));
  onlyonce = false;
}

void MinionSc::Bounce(float power, bool castler) {
  (void)castler;  // the trampolines always pass false
  bounced = true;
  setCanvasChildActive(*this, "TryAgain1", false);
  invoke("NoStar", 2);
  // The faster the fall, the higher the bounce.
  for (auto& rb : rigs) {
    if (!rb) continue;
    const Vec3 v = rb->velocity();
    rb->setVelocity({v.x, 0, v.z});
    rb->addForce({0, v.y / -1.15f + 80, power * 25});
  }
  if (ManSc* hero = currentHero(*this)) playHeroSound(*this, hero->coin, true);
  buzz(*this, haptics::Impact::Medium);
  attachStarTrail(*this);
}

void MinionSc::BounceWater(float power) {
  if (!canwaterbounce) return;
  canwaterbounce = false;
  invoke("DoBounceEnable", 0.5f);
  setCanvasChildActive(*this, "TryAgain1", false);
  for (auto& rb : rigs) {
    if (!rb) continue;
    rb->setVelocity(Vec3(0));
    rb->addForce({0, 30 - power / 1.15f, 525 * power});
  }
  if (ManSc* hero = currentHero(*this)) playHeroSound(*this, hero->whip2, true);
  buzz(*this, haptics::Impact::Light);
}

void MinionSc::BounceCohort(float power) {
  if (!cancohort) return;
  cancohort = false;
  invoke("DoCohort", 1);
  setCanvasChildActive(*this, "TryAgain1", false);
  for (auto& rb : rigs) {
    if (!rb) continue;
    const Vec3 v = rb->velocity();
    rb->setVelocity({v.x, 0, v.z});
    rb->addForce({0, v.y / -1.15f + 60, power * 25});
  }
  if (ManSc* hero = currentHero(*this)) playHeroSound(*this, hero->whip2, true);
  buzz(*this, haptics::Impact::Light);
  if (Transform* body = transform().child(0)) body->translate({0, 0.5f, 0}, Space::World);
}

void MinionSc::Slide(const Vec3& o) {
  tween::Tweens& tw = tweens(*this);
  buzz(*this, haptics::Impact::Light);
  attachStarTrail(*this);
  // The speed of the last body over the count, as the spring's measure.
  for (auto& rb : rigs) {
    if (!rb) continue;
    meanvel = glm::length(rb->velocity());
    rb->setVelocity(Vec3(0));
  }
  if (!rigs.empty()) meanvel /= static_cast<float>(rigs.size());
  // Down the slide and up its lip; the rag doll takes over at the end.
  Transform& root = transform();
  tween::rotate(tw, root, Vec3(125, 0, 0), 0.125f);
  tween::move(tw, root, {o.x, o.y - 3, o.z + 4.5f}, 0.25f).setEase(tween::Ease::Linear);
  tween::rotate(tw, root, Vec3(45, 0, 0), 0.125f).setDelay(0.125f);
  Ref<anim::Animator> animator(gameObject().getComponent<anim::Animator>());
  tween::move(tw, root, {o.x, o.y, o.z + 9}, 0.265f).setDelay(0.25f).setEase(tween::Ease::Linear).onComplete([animator] {
    if (animator) animator->setEnabled(false);
  });
  // One spring per slide.
  if (!isSliding) {
    invoke("Bounce2", 0.515f);
    power = meanvel + 2;
  }
  isSliding = true;
}

void MinionSc::Bounce2() {
  bounced = true;
  buzz(*this, haptics::Impact::Medium);
  cancelInvoke("Bounce2");
  invoke("NoStar", 2);
  isSliding = false;
  for (auto& rb : rigs)
    if (rb) rb->addForce({0, power * 35, power * 25});
  if (ManSc* hero = currentHero(*this)) playHeroSound(*this, hero->whip2, false);
  // A swipe in progress goes on from here.
  input::Input& in = pointer(*this);
  if (in.touchCount() > 0) {
    oPos = transform().position();
    xpos = touch.position.x;
  }
  attachStarTrail(*this);
}

void MinionSc::NoStar() {
  auto* gm = scene().findSingleton<GameManager>();
  if (!gm || !gm->starTrail) return;
  gm->starTrail->transform().setParent(nullptr);
  gm->starTrail->setActive(false);
}

void MinionSc::DoBounceEnable() { canwaterbounce = true; }

void MinionSc::DoCohort() { cancohort = true; }

void MinionSc::Dance(const Vec3& o) {
  store::Store& s = prefs(*this);
  tween::Tweens& tw = tweens(*this);
  // Onto the castle, facing the launch site.
  clearFlipLabel();
  key::castles.add(s, 1);
  buzz(*this, haptics::Impact::Light);
  auto* animator = gameObject().getComponent<anim::Animator>();
  if (animator) animator->setEnabled(true);
  Transform& root = transform();
  tween::rotate(tw, root, Vec3(0, 180, 0), 0.125f);
  // The root is put on the castle at once: the animator poses the body round
  // the root in this very frame, and a move (even one shorter than a frame)
  // only starts next frame, so for a frame the body stood back where the root
  // was left, at the launch site, and the camera cut there and back.
  root.setPosition({o.x, kDanceY, o.z});
  if (animator) animator->setTrigger("Dance");
  // A new best distance.
  auto* score = scene().findSingleton<scoreSc>();
  if (score && score->furthest > key::highscore.read(s)) {
    key::highscore.write(s, score->furthest);
    setCanvasChildActive(*this, "distpanel", true);
    setCanvasChildActive(*this, "distpanel/highscore", true);
    if (soundOn(*this))
      if (GameObject* reward = scene().find("Reward"))
        if (auto* src = reward->getComponent<audio::AudioSource>()) src->play();
    if (GameObject* best = scene().find("HighScoreCube"))
      tween::moveZ(tw, best->transform(), zFromFeet(key::highscore.read(s)), 1);
  }
  // The result panels and the castle's pay.
  setCanvasChildActive(*this, "distpanel", true);
  setCanvasChildActive(*this, "distpanel2", true);
  buzz(*this, haptics::Impact::Medium);
  if (score) score->landingscore = "11";
  if (GameObject* scores = scene().find("MyScores"))
    if (auto* text = scores->getComponent<ui::Text>()) text->setEnabled(true);
  auto* gm = scene().findSingleton<GameManager>();
  if (gm) {
    gm->landbonus = 0;
    gm->landsubject = "Landed on Castle";
    gm->DoCoins(11);
    // The attempt is reported once.
    const float d = score ? score->targetdistance : 0;
    reportGameFinished(*this, gm->levelFinished, true, static_cast<int>(feetFromZ(d)));
  }
  // It rides with the castle.
  if (GameObject* castle = scene().find("Castle")) root.setParent(&castle->transform());
}

}  // namespace cf::game
