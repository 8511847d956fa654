// Crowd step cost on the launch site, and the one-off mesh build.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/nav/crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_system.h"

namespace {

using cf::Vec3;
using namespace cf::nav;

// Measures navigation at three levels: building the mesh, stepping a bare Crowd, and running world
// frames with NavSystem and agents on scene objects. The two crowd cases share launchSite and
// spawn, and the scene case lays out the same ground and spawn area with components. Fixed seeds
// repeat the start positions on every run with the same library. Gathering and the scene case
// advance 120 steps, two seconds of simulated time, before timing starts; wandering is timed from
// its first step.
constexpr float kGroundY = -37.0f;
constexpr float kFrame = 1.0f / 60.0f;

NavGeometry launchSite() {
  NavGeometry g;
  // The box is given by centre and half extents: its top is at -37.5 + 0.5 = -37, which is
  // kGroundY, and it spans x -25 to 25 and z -55 to 15.
  g.addGroundBox(NavBox{Vec3(0, kGroundY - 0.5f, -20), Vec3(25, 0.5f, 35)});
  return g;
}

// Agents spread over the spawn area, as the game places the crowd.
std::vector<AgentId> spawn(Crowd& crowd, int count, std::mt19937& rng) {
  // Both ranges stay at least 5 units inside the edges of the ground.
  std::uniform_real_distribution<float> x(-20, 20), z(-40, 10);
  std::vector<AgentId> ids;
  for (int i = 0; i < count; ++i) ids.push_back(crowd.add(Vec3(x(rng), kGroundY, z(rng))));
  return ids;
}

void BM_NavMeshBuildLaunchSite(benchmark::State& state) {
  const NavGeometry g = launchSite();
  // DoNotOptimize keeps the compiler from discarding the unused mesh.
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::build(g));
}
BENCHMARK(BM_NavMeshBuildLaunchSite)->Unit(benchmark::kMillisecond);

// Everyone runs for one point and jams there: the crowd under the hero.
void BM_CrowdGathering(benchmark::State& state) {
  auto mesh = NavMesh::build(launchSite());
  // The mesh is declared first, so it is destroyed after the crowd built on it.
  Crowd crowd(*mesh);
  std::mt19937 rng(1);
  const auto ids = spawn(crowd, static_cast<int>(state.range(0)), rng);
  for (AgentId id : ids) {
    AgentParams p = crowd.params(id);
    p.speed = 6;
    crowd.setParams(id, p);
    // All share one goal, 20 units above the ground at y = -17.
    crowd.setDestination(id, Vec3(0, kGroundY + 20, -2.5f));
  }
  for (int i = 0; i < 120; ++i) crowd.update(kFrame);  // under way, and the first arrive
  for (auto _ : state) crowd.update(kFrame);
  // One item is one agent advanced by one step.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdGathering)->Arg(20)->Arg(60)->Arg(128)->Unit(benchmark::kMicrosecond);

// Everyone strolls to a random point and picks a new one on arrival.
void BM_CrowdWandering(benchmark::State& state) {
  auto mesh = NavMesh::build(launchSite());
  Crowd crowd(*mesh);
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> x(-20, 20), z(-50, 10);
  const auto ids = spawn(crowd, static_cast<int>(state.range(0)), rng);
  for (AgentId id : ids) crowd.setDestination(id, Vec3(x(rng), kGroundY, z(rng)));
  for (auto _ : state) {
    // New goals are handed out inside the timed loop, so their cost is part of the figure. Within
    // 0.1 of the goal counts as arrived.
    for (AgentId id : ids)
      if (crowd.remainingDistance(id) <= 0.1f) crowd.setDestination(id, Vec3(x(rng), kGroundY, z(rng)));
    crowd.update(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdWandering)->Arg(20)->Arg(60)->Arg(128)->Unit(benchmark::kMicrosecond);

// The engine's update phase: NavSystem stepping agents on scene objects.
void BM_NavSystemFrame(benchmark::State& state) {
  cf::World world(3);
  world.emplaceService<NavSystem>();
  const int count = static_cast<int>(state.range(0));
  std::vector<NavMeshAgent*> agents;
  world.loadSceneNow([&](cf::Scene& s) {
    cf::GameObject& ground = s.createObject("Ground");
    ground.transform().setPosition(Vec3(0, kGroundY - 0.5f, -20));
    // Here the size is the full extent, so 50 by 1 by 70 matches the half extents used in
    // launchSite.
    ground.addComponent<NavSurface>().size = Vec3(50, 1, 70);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-20, 20), z(-40, 10);
    for (int i = 0; i < count; ++i) {
      cf::GameObject& o = s.createObject("Minion");
      o.transform().setPosition(Vec3(x(rng), kGroundY, z(rng)));
      agents.push_back(&o.addComponent<NavMeshAgent>());
    }
  });
  for (NavMeshAgent* a : agents) a->setDestination(Vec3(0, kGroundY, -2.5f));
  for (int i = 0; i < 120; ++i) world.frame(kFrame);
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NavSystemFrame)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
