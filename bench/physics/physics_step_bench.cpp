// One physics step of the launch site: a crowd of 60 animated rag dolls
// (13 kinematic bodies each, moved every step as their animation would) and a
// chain of 3 dynamic rag dolls hanging hand to hand from a kinematic grip.
// Measured through the physics system (pose sync, step, events) on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/ragdoll_rig.h"

namespace {

using namespace cf;
using namespace cf::physics;

struct LaunchSite {
  World world{7};
  PhysicsSystem& physics = PhysicsSystem::install(world);
  std::vector<Transform*> crowd;

  explicit LaunchSite(int crowdSize, int chainLength) {
    world.loadSceneNow([&](Scene& s) {
      GameObject& ground = s.createObject("Ground");
      ground.transform().setPosition({0, -38, 0});
      ground.addComponent<BoxCollider>(Vec3(80, 2, 120));
      for (int i = 0; i < crowdSize; ++i) {
        const Vec3 at(-20 + float(i % 10) * 4, -36, -40 + float(i / 10) * 8);
        rig::buildFigure(s, "Minion" + std::to_string(i), at, true);
      }
      // The chain: a kinematic grip, then figures hanging left hand to right hand.
      GameObject& grip = s.createObject("HandR");
      grip.transform().setPosition({0, -20, 0});
      grip.addComponent<SphereCollider>(0.05f);
      grip.addComponent<RigidBody>().setKinematic(true);
      RigidBody* holder = grip.getComponent<RigidBody>();
      for (int k = 0; k < chainLength; ++k) {
        // Hang each figure with its left hand just under the holder.
        const Vec3 hand = holder->transform().position() - Vec3(0, 0.05f, 0);
        const rig::Figure f =
            rig::buildFigure(s, "Chain" + std::to_string(k), hand - rig::boneCentre(rig::kLeftHand), false);
        FixedJoint& j = holder->gameObject().addComponent<FixedJoint>();
        j.setConnectedBody(f.bodies[rig::kLeftHand]);
        holder = f.bodies[rig::kRightHand];
      }
    });
    for (Transform* root : world.scene().roots())
      if (root->gameObject().name().rfind("Minion", 0) == 0) crowd.push_back(root);
    world.frame(0.02f);  // start, first step: every joint is made
  }

  // The crowd walks: every figure moves a little, as its animation would.
  void walk(int step) {
    const float t = float(step) * 0.02f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
      Vec3 p = crowd[i]->position();
      p.x += 0.02f * std::sin(t + float(i));
      p.z += 0.02f * std::cos(t + float(i));
      crowd[i]->setPosition(p);
    }
  }
};

void stepLaunchSite(benchmark::State& state, int crowdSize, int chainLength) {
  LaunchSite site(crowdSize, chainLength);
  int step = 0;
  for (int i = 0; i < 100; ++i) {  // let the chain settle into its swing
    site.walk(step++);
    site.physics.fixedStep(0.02f);
  }
  for (auto _ : state) {
    state.PauseTiming();
    site.walk(step++);
    state.ResumeTiming();
    site.physics.fixedStep(0.02f);
  }
  state.counters["bodies"] = double(site.physics.physics().bodyCount());
}

void BM_CrowdAndChain(benchmark::State& state) { stepLaunchSite(state, 60, 3); }
void BM_CrowdOnly(benchmark::State& state) { stepLaunchSite(state, 60, 0); }
void BM_ChainOnly(benchmark::State& state) { stepLaunchSite(state, 0, 3); }

BENCHMARK(BM_CrowdAndChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOnly)->Unit(benchmark::kMillisecond);

}  // namespace
