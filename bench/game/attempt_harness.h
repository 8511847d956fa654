// Plays one attempt of the game scene headless with scripted input and reads
// what a player would feel: when a minion took hold, how green the gauge got,
// how far the throw went and how many flips holding the screen gave.
#pragma once

#include <algorithm>
#include <memory>

#include "flow/game_manager.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_ai.h"
#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"
#include "scenes/scenes.h"

namespace cf::bench {

struct AttemptFigures {
  bool caught = false;
  float catchSeconds = -1;  // after the jump tap
  float bestGrade = 0;      // highest launch grade seen while hanging
  float releaseGrade = 0;
  bool released = false;
  float feet = 0;           // furthest the main minion got
  int flips = 0;
  int chain = 0;            // minions caught
};

struct AttemptPlan {
  float waitForGreen = 3.0f;  // seconds after the catch to wait for a green gauge
  float greenGrade = 0.75f;   // release as soon as the grade reaches this
  bool holdInFlight = true;
  float flightSeconds = 12;
};

class AttemptHarness {
 public:
  explicit AttemptHarness(std::uint64_t seed, int minions = 20) {
    runtime::EngineSettings s;
    s.seed = seed;
    engine_ = std::make_unique<runtime::Engine>(s);
    scenes::registerScenes(engine_->world(), {});
    engine_->store().setInt("didtut", 1);  // a returning player: no tutorial pauses
    engine_->world().loadSceneNow(1);
    frames(30);
    addMinions(minions - 20);
  }

  // More of the crowd, placed and wired as the game places its own.
  void addMinions(int n) {
    auto* gm = scene().findObjectOfType<game::GameManager>();
    game::ManSc* man = hero();
    if (!gm || !gm->MinionTemplate || !man || n <= 0) return;
    Random& rng = engine_->world().random();
    Transform* bone = man->transform().childAt({0, 2, 0, 0, 2, 0, 0, 0});
    for (int i = 0; i < n; ++i) {
      GameObject& m = scene().instantiate(*gm->MinionTemplate);
      const Vec3 at(rng.range(-20.0f, 20.0f), gm->MinionTemplate->transform().position().y, rng.range(-10.0f, 10.0f));
      auto* agent = m.getComponent<nav::NavMeshAgent>();
      if (agent) agent->warp(at);
      if (GameObject* crowd = scene().find("Minions")) m.transform().setParent(&crowd->transform());
      if (auto* ai = m.getComponent<game::MinionAI>()) {
        ai->setEnabled(true);
        ai->target = man->head;
      }
      if (auto* a = m.getComponent<anim::Animator>()) a->setEnabled(true);
      if (agent) agent->setEnabled(true);
      auto* sc = m.getComponent<game::MinionSc>();
      sc->target = bone;
      sc->Hands = man->Hands;
    }
  }

  runtime::Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->world().scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
  }
  void press() { engine_->input().push({input::PointerAction::Press, {270, 400}}); }
  void lift() { engine_->input().push({input::PointerAction::Release, {270, 400}}); }

  float grade() {
    GameObject* torus = scene().find("PolyTorus");
    auto* r = torus ? torus->getComponent<render::MeshRenderer>() : nullptr;
    return r ? 1 - r->material().color.r : 0;
  }

  game::ManSc* hero() {
    auto* gm = scene().findObjectOfType<game::GameManager>();
    return gm && gm->newpar ? gm->newpar->getComponentInChildren<game::ManSc>() : nullptr;
  }

  AttemptFigures play(const AttemptPlan& plan = {}) {
    AttemptFigures f;
    press();
    frames(2);
    lift();
    frames(2);
    // Wait for a catch (the game gives up after 10 s).
    int t = 4;
    while (t < 60 * 10 && !(hero() && hero()->connected)) {
      frames(1);
      ++t;
    }
    if (!hero() || !hero()->connected) return f;
    f.caught = true;
    f.catchSeconds = t / 60.0f;
    // Hang on until the gauge turns green, or the wait runs out.
    for (int w = 0; w < plan.waitForGreen * 60; ++w) {
      frames(1);
      f.bestGrade = std::max(f.bestGrade, grade());
      if (grade() >= plan.greenGrade) break;
    }
    f.releaseGrade = grade();
    auto* gm = scene().findObjectOfType<game::GameManager>();
    f.chain = gm ? gm->connectedbodies : 0;
    press();
    frames(1);
    f.released = true;
    if (!plan.holdInFlight) {
      frames(2);
      lift();
    }
    auto* rig = scene().findObjectOfType<game::FollowTarget>();
    for (int s = 0; s < plan.flightSeconds * 60; ++s) {
      frames(1);
      if (!rig || !rig->target) continue;
      auto* m = rig->target->root().gameObject().getComponent<game::MinionSc>();
      if (!m) continue;
      const float z = m->bodyRoot()->position().z;
      f.feet = std::max(f.feet, (z * 0.5f - 7.5f) * 3);
      f.flips = std::max(f.flips, m->realflips);
      if (!m->flying && s > 30) break;
    }
    lift();
    frames(2);
    return f;
  }

 private:
  std::unique_ptr<runtime::Engine> engine_;
};

}  // namespace cf::bench
