// For landing tests: the game scene of a returning player, and a stand-in
// minion with only what the landing zones read.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "game_fixture.h"
#include "ui/score_sc.h"

#include "minions/minion_sc.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace cf::test {

// The game scene loaded afresh by start(), with no tutorial pauses.
struct LandingScene : ::testing::Test {
  std::unique_ptr<GameFixture> g;
  game::GameManager* gm = nullptr;
  game::scoreSc* score = nullptr;
  void start(const std::string& cohort = "") {
    g = std::make_unique<GameFixture>(GameOptions{cohort});
    g->store().setInt("didtut", 1);
    g->loadGame();
    g->frames(3);
    gm = g->scene().findObjectOfType<game::GameManager>();
    score = g->scene().findObjectOfType<game::scoreSc>();
  }
};

// A minion reduced to what landings read: a root named "Minion" with a
// switched-off animator, and body root, legs and camera anchor as dynamic
// bodies with gravity off, far from the course so nothing else touches them.
struct TestMinion {
  game::MinionSc* sc = nullptr;
  physics::Collider* hips = nullptr;
  physics::RigidBody* body = nullptr;
  Transform* anchor = nullptr;
  std::vector<Ref<physics::RigidBody>> bodies;
  // The minion's start makes its parts kinematic, as a walking minion's are;
  // these stand-ins are flyers, so they get their dynamic parts back.
  void fly() {
    sc->rigs = bodies;
    for (auto& b : bodies) b->setKinematic(false);
  }
};

inline TestMinion makeMinion(Scene& s, const Vec3& at, int bodies = 1) {
  GameObject& root = s.createObject("MinionTest");
  root.transform().setPosition(at);
  root.addComponent<anim::Animator>().setEnabled(false);
  TestMinion m;
  m.sc = &root.addComponent<game::MinionSc>();
  GameObject& hips = s.createObject("mixamorig:Hips", &root.transform());
  m.hips = &hips.addComponent<physics::SphereCollider>(0.2f);
  for (const char* leg : {"mixamorig:LeftUpLeg", "mixamorig:RightUpLeg"}) s.createObject(leg, &hips.transform());
  m.anchor = &s.createObject("mixamorig:Spine", &hips.transform()).transform();
  m.body = &hips.addComponent<physics::RigidBody>();
  m.body->setUseGravity(false);
  m.sc->rigs.emplace_back(m.body);
  for (int i = 1; i < bodies; ++i) {
    GameObject& part = s.createObject("mixamorig:Part", nullptr);
    part.transform().setPosition(at + Vec3(0, 0, i * 2.0f));
    part.addComponent<physics::SphereCollider>(0.1f);
    auto& rb = part.addComponent<physics::RigidBody>();
    rb.setUseGravity(false);
    m.sc->rigs.emplace_back(rb);
  }
  m.bodies = m.sc->rigs;
  return m;
}

}  // namespace cf::test
