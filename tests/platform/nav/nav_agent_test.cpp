/*
 * Runs agents, surfaces and obstacles as scene components in a live world and checks the resulting
 * mesh, crowd and build count. The agent tests construct a NavWorld, whose builder lambda fills
 * the scene and hands agents out through pointers or Refs; the test then gives orders, steps
 * frames and compares transforms with the crowd's view. The NavSystem tests further down mostly
 * register several scene builders on a plain World, because they check what survives from one load
 * to the next. The nav service has to be in the world before a scene loads, since mesh and agent
 * placement are read right after the load, before a frame has run.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/nav/launch_site.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_obstacle.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_system.h"
#include "support/test_world.h"

namespace cf::nav::test {
namespace {

// The launch-site ground as scene data: a slab whose top is at y = -37.
void addGround(Scene& s) {
  // The size here is full edges, while launchGround() gives half extents; both describe the same
  // box. The centre at y = -37.5 plus half of the 1 m height puts the top at -37, and z = -20 plus
  // or minus 35 gives [-55, 15].
  GameObject& ground = s.createObject("Ground");
  ground.transform().setPosition(Vec3(0, kGroundY - 0.5f, -20));
  ground.addComponent<NavSurface>().size = Vec3(50, 1, 70);
}

// Returns the component itself so that a builder can still set speed, offsets or flags on it while
// the scene is being built.
NavMeshAgent& addAgent(Scene& s, const char* name, const Vec3& at) {
  GameObject& o = s.createObject(name);
  o.transform().setPosition(at);
  return o.addComponent<NavMeshAgent>();
}

// The service is installed first and the scene loaded second, so a finished NavWorld already has
// its mesh built or refused and its enabled agents placed. The pointer refers to a service held by
// this world and must not outlive it.
struct NavWorld : cf::test::TestWorld {
  explicit NavWorld(const SceneBuilder& build) : TestWorld() {
    nav = &world.emplaceService<NavSystem>();
    world.loadSceneNow(build);
  }
  NavSystem* nav;
};

TEST(NavMeshAgent, WalksItsObjectTwentyMetresAndStopsWithinTheStoppingDistance) {
  Ref<NavMeshAgent> agent;
  NavWorld w([&](Scene& s) {
    addGround(s);
    agent = &addAgent(s, "Minion", onGround(0, -30));
    agent->speed = 6;
    agent->stoppingDistance = 0.5f;
  });
  ASSERT_TRUE(w.nav->mesh());
  ASSERT_TRUE(agent->isOnNavMesh());
  const Vec3 goal = onGround(0, -10);
  ASSERT_TRUE(agent->setDestination(goal + Vec3(0, 2, 0)));  // a head above the ground snaps down
  // 20 m at 6 m/s takes about 3.3 s; the rest is slack for speeding up and braking.
  w.seconds(6);
  const Vec3 at = agent->transform().position();
  EXPECT_LE(horizontalDistance(at, goal), 0.5f + 0.05f);
  // The lower bound shows that the stopping distance was honoured: an agent that walked right up
  // to the goal would pass the check above but fail here.
  EXPECT_GE(horizontalDistance(at, goal), 0.2f);
  EXPECT_NEAR(at.y, kGroundY, 0.02f);
  EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
  EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
  // It turned to face the way it walked (+z).
  EXPECT_GT(agent->transform().forward().z, 0.99f);
}

TEST(NavMeshAgent, WithoutUpdatePositionTheAgentFollowsTheObjectTheGameMoves) {
  Ref<NavMeshAgent> agent;
  NavWorld w([&](Scene& s) {
    addGround(s);
    agent = &addAgent(s, "Minion", onGround(0, 0));
    // With both flags off the agent only plans; position and rotation stay in the game's hands,
    // and the agent has to keep up with the object.
    agent->updatePosition = false;
    agent->updateRotation = false;
  });
  ASSERT_TRUE(agent->setDestination(onGround(0, 10)));
  const Quat facing = agent->transform().rotation();
  for (int i = 0; i < 60; ++i) {
    // Root motion stand-in: the game walks the object sideways at 1 m/s.
    agent->transform().setPosition(agent->transform().position() + Vec3(1.0f / 60, 0, 0));
    w.frames(1);
    EXPECT_LT(horizontalDistance(agent->nextPosition(), agent->transform().position()), 0.15f) << "frame " << i;
  }
  // 60 moves of 1/60 m add up to 1 m in x. An unchanged z shows that the agent's wish to walk
  // towards z = 10 never reached the object.
  EXPECT_NEAR(agent->transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(agent->transform().position().z, 0.0f, 1e-3f);
  EXPECT_EQ(agent->transform().rotation(), facing);
  // The path is planned from where the object is: straight ahead, slightly left.
  const Vec3 desired = agent->desiredVelocity();
  // From (1, 0) to the goal at (0, 10) the direction is (-1, 10): mostly forward with a small
  // negative x. The straight distance is the root of 101, about 10.05 m.
  EXPECT_GT(desired.z, 3.0f);
  EXPECT_LT(desired.x, 0.0f);
  EXPECT_NEAR(agent->remainingDistance(), glm::length(Vec2(1, 10)), 0.1f);
}

TEST(NavMeshAgent, AnObjectMovedByTheGameIsFollowedFromWhereItWasPut) {
  Ref<NavMeshAgent> agent;
  NavWorld w([&](Scene& s) {
    addGround(s);
    agent = &addAgent(s, "Minion", onGround(0, 0));
  });
  w.frames(1);
  agent->transform().setPosition(onGround(1.5f, 0));  // a shove, not a teleport
  // The agent has no destination, so an x other than 1.5 would mean that the crowd had pulled the
  // object back to its old place.
  w.frames(1);
  EXPECT_NEAR(agent->transform().position().x, 1.5f, 1e-3f);
  EXPECT_NEAR(agent->nextPosition().x, 1.5f, 1e-3f);
}

TEST(NavMeshAgent, WarpMovesTheObjectEnabledOrNot) {
  Ref<NavMeshAgent> walking, parked;
  NavWorld w([&](Scene& s) {
    addGround(s);
    walking = &addAgent(s, "Walking", onGround(0, 0));
    parked = &addAgent(s, "Parked", onGround(5, 0));
    parked->setEnabled(false);
  });
  walking->setDestination(onGround(0, 10));
  w.frames(30);
  ASSERT_TRUE(walking->hasPath());

  // The target is 0.7 m above the ground, and the object must land on the mesh, not at the height
  // asked for.
  EXPECT_TRUE(walking->warp(onGround(-10, -30) + Vec3(0, 0.7f, 0)));
  EXPECT_NEAR(glm::distance(walking->transform().position(), onGround(-10, -30)), 0, 0.02f);
  EXPECT_FALSE(walking->hasPath());
  // A path that survived the warp would show up here, as the agent would set off again towards z =
  // 10.
  w.frames(10);
  EXPECT_NEAR(glm::distance(walking->transform().position(), onGround(-10, -30)), 0, 0.02f);

  // Warped while disabled, then enabled: it joins the crowd where it was put.
  EXPECT_EQ(w.nav->crowd()->agentCount(), 1);
  // A disabled agent has no place in the crowd, yet the warp still succeeds and moves the object.
  // Joining waits for setEnabled(true), which must start from the warped position and not from (5,
  // 0).
  EXPECT_TRUE(parked->warp(onGround(8, -40)));
  EXPECT_NEAR(glm::distance(parked->transform().position(), onGround(8, -40)), 0, 0.02f);
  EXPECT_FALSE(parked->isOnNavMesh());
  parked->setEnabled(true);
  EXPECT_TRUE(parked->isOnNavMesh());
  EXPECT_NEAR(glm::distance(parked->nextPosition(), onGround(8, -40)), 0, 0.02f);

  // A refused warp returns false and leaves the object where it was.
  EXPECT_FALSE(walking->warp(Vec3(0, 0, 500)));  // no mesh there
  EXPECT_NEAR(glm::distance(walking->transform().position(), onGround(-10, -30)), 0, 0.02f);
}

TEST(NavMeshAgent, DisablingOrRemovingTheComponentTakesTheAgentOutOfTheCrowd) {
  Ref<NavMeshAgent> a, b;
  NavWorld w([&](Scene& s) {
    addGround(s);
    a = &addAgent(s, "A", onGround(0, 0));
    b = &addAgent(s, "B", onGround(3, 0));
  });
  // The reference stays good for the whole test because no other scene is loaded; a load starts a
  // fresh crowd.
  Crowd& crowd = *w.nav->crowd();
  EXPECT_EQ(crowd.agentCount(), 2);

  // Disabling acts at once, with no frame in between, unlike destroy() further down, which needs
  // the frame to end before the count drops.
  a->setEnabled(false);
  EXPECT_EQ(crowd.agentCount(), 1);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->setDestination(onGround(0, 5)));
  // Re-enabled: back in, where the object now stands.
  a->transform().setPosition(onGround(-4, 2));
  a->setEnabled(true);
  EXPECT_EQ(crowd.agentCount(), 2);
  EXPECT_NEAR(glm::distance(a->nextPosition(), onGround(-4, 2)), 0, 0.02f);

  // Deactivating the object counts as disabling.
  b->gameObject().setActive(false);
  EXPECT_EQ(crowd.agentCount(), 1);
  b->gameObject().setActive(true);
  EXPECT_EQ(crowd.agentCount(), 2);

  // Removed (the rag-doll switch): out at the end of the frame, and it no longer blocks anyone.
  w.scene().destroy(*b);
  w.frames(1);
  // The Ref turns false once its component is gone, so it can be tested after the destruction
  // where a raw pointer could not.
  EXPECT_FALSE(b);
  EXPECT_EQ(crowd.agentCount(), 1);
  w.scene().destroy(a->gameObject());
  w.frames(1);
  EXPECT_EQ(crowd.agentCount(), 0);
}

TEST(NavMeshAgent, InstancesOfATemplateEachGetTheirOwnAgent) {
  GameObject* minion = nullptr;
  NavWorld w([&](Scene& s) {
    addGround(s);
    minion = &s.createTemplate("MinionTemplate");
    // The template's own agent must not join the crowd: three copies give a count of 3, not 4. The
    // speed set here also has to reach each copy.
    minion->addComponent<NavMeshAgent>().speed = 2;
  });
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 3; ++i) {
    GameObject& copy = w.scene().instantiate(*minion, onGround(i * 2.0f, 0), Quat(1, 0, 0, 0));
    agents.push_back(copy.getComponent<NavMeshAgent>());
  }
  EXPECT_EQ(w.nav->crowd()->agentCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(agents[i]->isOnNavMesh());
    EXPECT_EQ(agents[i]->speed, 2);
    agents[i]->setDestination(onGround(i * 2.0f, 3));
  }
  // 3 m at 2 m/s takes 1.5 s plus speeding up and braking. The lanes are 2 m apart and parallel,
  // so the agents have no need to cross.
  w.seconds(4);
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(horizontalDistance(agents[i]->transform().position(), onGround(i * 2.0f, 3)), 0.05f) << i;
}

TEST(NavMeshAgent, StandsStillWhileTimeIsStoppedOrTheAgentIsStopped) {
  Ref<NavMeshAgent> agent;
  NavWorld w([&](Scene& s) {
    addGround(s);
    agent = &addAgent(s, "Minion", onGround(0, 0));
  });
  agent->setDestination(onGround(0, 10));
  // Frames still run with a time scale of 0, but no game time passes, so the position is compared
  // exactly instead of within a tolerance.
  w.world.time().timeScale = 0;
  w.frames(30);
  EXPECT_EQ(agent->transform().position(), onGround(0, 0));
  w.world.time().timeScale = 1;

  agent->setStopped(true);
  w.frames(30);
  EXPECT_NEAR(horizontalDistance(agent->transform().position(), onGround(0, 0)), 0, 1e-3f);
  // Stopping keeps the path, which is why the agent walks on after setStopped(false) without a new
  // destination.
  EXPECT_TRUE(agent->hasPath());
  agent->setStopped(false);
  w.frames(30);
  EXPECT_GT(agent->transform().position().z, 0.5f);
}

TEST(NavMeshAgent, BaseOffsetKeepsTheObjectAboveTheMesh) {
  Ref<NavMeshAgent> agent;
  NavWorld w([&](Scene& s) {
    addGround(s);
    agent = &addAgent(s, "Minion", onGround(0, 0) + Vec3(0, 0.8f, 0));
    agent->baseOffset = 0.8f;
  });
  agent->setDestination(onGround(0, 3));
  w.seconds(3);
  // The offset is part of both positions: nextPosition() reports where the object belongs, 0.8 m
  // up, and not the point on the mesh below it.
  EXPECT_NEAR(agent->transform().position().y, kGroundY + 0.8f, 0.02f);
  EXPECT_NEAR(agent->nextPosition().y, kGroundY + 0.8f, 0.02f);
}

TEST(NavSystem, BuildsFromTheScenesSurfacesAndObstaclesAndStartsOverOnEachLoad) {
  World world(7);
  NavSystem& nav = world.emplaceService<NavSystem>();
  world.setSceneBuilder(0, [](Scene& s) {  // a splash scene: no ground
    addAgent(s, "Lost", Vec3(0));
  });
  world.setSceneBuilder(1, [](Scene& s) {
    addGround(s);
    GameObject& rock = s.createObject("Rock");
    // Raising the centre by 1 m rests the 2 m high rock on the ground, where it covers x in [-2,
    // 2] and z in [-22, -18].
    rock.transform().setPosition(onGround(0, -20) + Vec3(0, 1, 0));
    rock.addComponent<NavObstacle>().size = Vec3(4, 2, 4);
    GameObject& hidden = s.createObject("Hidden");  // inactive: not cut out
    hidden.transform().setPosition(onGround(10, -20));
    hidden.addComponent<NavObstacle>().size = Vec3(4, 2, 4);
    hidden.setActive(false);
    addAgent(s, "Minion", onGround(0, -10));
  });

  world.loadSceneNow(0);
  EXPECT_FALSE(nav.mesh());
  NavMeshAgent* lost = world.scene().findObjectOfType<NavMeshAgent>();
  EXPECT_FALSE(lost->isOnNavMesh());
  EXPECT_FALSE(lost->setDestination(Vec3(0, 0, 5)));
  // A frame must also run with an agent present but neither mesh nor crowd.
  world.frame(cf::test::kFrame);

  world.loadSceneNow(1);
  ASSERT_TRUE(nav.mesh());
  EXPECT_FALSE(nav.mesh()->isOnMesh(onGround(0, -20)));
  EXPECT_TRUE(nav.mesh()->isOnMesh(onGround(10, -20)));
  EXPECT_EQ(nav.crowd()->agentCount(), 1);
  world.frame(cf::test::kFrame);

  world.loadSceneNow(1);  // a reload: a fresh crowd with the new scene's agent only
  EXPECT_EQ(nav.crowd()->agentCount(), 1);
  EXPECT_TRUE(world.scene().findObjectOfType<NavMeshAgent>()->isOnNavMesh());
  EXPECT_EQ(nav.buildCount(), 1) << "the same layout keeps its mesh";
  // Without ground both mesh and crowd read as empty, but the last build is remembered: loading
  // scene 1 again leaves the count at 1.
  world.loadSceneNow(0);
  EXPECT_FALSE(nav.mesh());
  EXPECT_FALSE(nav.crowd());
  world.loadSceneNow(1);  // through a scene with no ground, still the same layout
  EXPECT_EQ(nav.buildCount(), 1);
  EXPECT_FALSE(nav.mesh()->isOnMesh(onGround(0, -20)));
  EXPECT_EQ(nav.crowd()->agentCount(), 1);
}

TEST(NavSystem, ASceneOfAnotherLayoutBuildsItsOwnMesh) {
  World world(7);
  NavSystem& nav = world.emplaceService<NavSystem>();
  // The two layouts differ only in the rock's x, 0 or 10, so the position of an obstacle alone has
  // to be enough to cause a new build.
  for (int index : {0, 1})
    world.setSceneBuilder(index, [index](Scene& s) {
      addGround(s);
      GameObject& rock = s.createObject("Rock");
      rock.transform().setPosition(onGround(index * 10.0f, -20) + Vec3(0, 1, 0));
      rock.addComponent<NavObstacle>().size = Vec3(4, 2, 4);
    });
  world.loadSceneNow(0);
  world.loadSceneNow(1);
  EXPECT_EQ(nav.buildCount(), 2);
  EXPECT_TRUE(nav.mesh()->isOnMesh(onGround(0, -20)));
  EXPECT_FALSE(nav.mesh()->isOnMesh(onGround(10, -20)));
}

TEST(NavSystem, AMeshPreparedWhileTheSceneIsBuiltIsKeptOnlyIfTheLayoutStaysTheSame) {
  World world(7);
  NavSystem& nav = world.emplaceService<NavSystem>();
  const Vec3 underRock = onGround(0, -20);
  world.setSceneBuilder(0, [&](Scene& s) {  // a rock comes after the early start
    addGround(s);
    // Collects only what exists so far, the ground. The rock added below changes the layout, so
    // this build counts as the first and the load has to make a second.
    nav.prepare(NavSystem::collect(s));
    GameObject& rock = s.createObject("Rock");
    rock.transform().setPosition(underRock + Vec3(0, 1, 0));
    rock.addComponent<NavObstacle>().size = Vec3(4, 2, 4);
  });
  world.setSceneBuilder(1, [&](Scene& s) {
    addGround(s);
    // Everything that shapes the mesh is already there; the agent added afterwards is not part of
    // the layout, so the load takes over this build and adds none of its own.
    nav.prepare(NavSystem::collect(s));
    addAgent(s, "Minion", onGround(0, -10));
  });
  world.loadSceneNow(0);
  EXPECT_EQ(nav.buildCount(), 2) << "the early build missed the rock: built again";
  EXPECT_FALSE(nav.mesh()->isOnMesh(underRock));
  world.loadSceneNow(1);
  EXPECT_EQ(nav.buildCount(), 3) << "the early build is the scene's mesh";
  EXPECT_TRUE(nav.mesh()->isOnMesh(underRock));
  EXPECT_TRUE(world.scene().findObjectOfType<NavMeshAgent>()->isOnNavMesh());
  // The builder calls prepare() again on a reload, and that must not count as a build either when
  // the layout is unchanged.
  world.loadSceneNow(1);
  EXPECT_EQ(nav.buildCount(), 3) << "the same layout again keeps its mesh";
}

// The scene's mesh is built on a worker; what the scene asks of it waits for the build.
TEST(NavSystem, ASceneWhoseGroundCannotBeBuiltLeavesItsAgentsStandingAndSaysWhy) {
  Ref<NavMeshAgent> agent;
  NavWorld w([&](Scene& s) {
    GameObject& ground = s.createObject("Ground");
    // 5000 m along x goes past the size limit. The load itself still completes, and the failure
    // shows only as a missing mesh and in lastError().
    ground.addComponent<NavSurface>().size = Vec3(5000, 1, 10);
    agent = &addAgent(s, "Minion", Vec3(0, 0.5f, 0));
  });
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(w.nav->mesh());
  EXPECT_NE(w.nav->lastError().find("ground too large"), std::string::npos) << w.nav->lastError();
  w.world.frame(cf::test::kFrame);
  EXPECT_FALSE(agent->setDestination(Vec3(0, 0.5f, 3)));
}

TEST(NavSystem, ExplicitBuildPlacesEnabledAgentsAndReportsBadGeometry) {
  Ref<NavMeshAgent> agent;
  // There is no surface in this scene, so the agent starts off the mesh and only the explicit
  // build below can place it.
  NavWorld w([&](Scene& s) { agent = &addAgent(s, "Minion", onGround(0, 0)); });
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(w.nav->build(NavGeometry{}));
  EXPECT_NE(w.nav->lastError().find("no walkable triangles"), std::string::npos);
  // A successful build takes in agents that were enabled before it; they need neither a frame nor
  // switching off and on.
  ASSERT_TRUE(w.nav->build(launchSite()));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->setDestination(onGround(0, 2)));
}

}  // namespace
}  // namespace cf::nav::test
