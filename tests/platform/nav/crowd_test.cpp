/*
 * Moves a crowd of agents over a navigation mesh and checks where they go, how fast, and what the
 * queries report. The fixture builds the mesh of the launch site and a Crowd on top of it; a test
 * that needs walls or extra ground calls build again before it adds agents. Tests then set
 * destinations and advance time in steps of kStep through run or runUntil. setDestination merely
 * requests a path, so an update has to follow before path queries mean anything.
 */
#include "platform/nav/crowd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/nav/launch_site.h"

namespace cf::nav::test {
namespace {

class CrowdTest : public ::testing::Test {
 protected:
  void SetUp() override { build(launchSite()); }
  void build(const NavGeometry& g) {
    // The old crowd was made from the old mesh, so it goes first, before that mesh is replaced.
    crowd.reset();
    std::string error;
    mesh = NavMesh::build(g, {}, &error);
    ASSERT_TRUE(mesh) << error;
    crowd = std::make_unique<Crowd>(*mesh);
  }
  // Steps until done() or the time runs out; returns the seconds taken.
  template <class Done>
  float runUntil(float maxSeconds, Done done) {
    // done() is asked before each step, so a condition that already holds costs no update. The
    // time is a sum of whole steps and can end slightly past maxSeconds.
    float t = 0;
    while (t < maxSeconds && !done()) {
      crowd->update(kStep);
      t += kStep;
    }
    return t;
  }
  void run(float seconds) {
    runUntil(seconds, [] { return false; });
  }

  std::unique_ptr<NavMesh> mesh;
  std::unique_ptr<Crowd> crowd;
};

TEST_F(CrowdTest, AgentWalksTwentyMetresAndStopsWithinItsStoppingDistance) {
  for (const float stopping : {0.0f, 0.5f, 2.0f}) {
    AgentParams p;
    p.speed = 6;
    p.stoppingDistance = stopping;
    const AgentId a = crowd->add(onGround(0, -30), p);
    ASSERT_TRUE(a);
    const Vec3 goal = onGround(0, -10);
    ASSERT_TRUE(crowd->setDestination(a, goal + Vec3(0, 1.5f, 0)));  // a point above the ground snaps down
    EXPECT_NEAR(crowd->destination(a).y, kGroundY, 0.02f);
    EXPECT_TRUE(crowd->pathPending(a));

    crowd->update(kStep);
    EXPECT_FALSE(crowd->pathPending(a));
    EXPECT_TRUE(crowd->hasPath(a));
    EXPECT_NEAR(crowd->remainingDistance(a), 20.0f, 0.2f);
    float topSpeed = 0;
    // An agent that has not set off has no speed either, so stillness alone could end the run at
    // once. Having less than 19 of the 20 metres left shows that it did walk.
    const float took = runUntil(15, [&] {
      topSpeed = std::max(topSpeed, glm::length(crowd->velocity(a)));
      return glm::length(crowd->velocity(a)) < 1e-3f && crowd->remainingDistance(a) < 19;
    });
    const float left = horizontalDistance(crowd->position(a), goal);
    EXPECT_LT(took, 8.0f) << "stopping " << stopping;
    // With the next check this gives the window for the resting place: a stopping distance of 2
    // allows 1.7 to 2.05 m from the goal.
    EXPECT_LE(left, stopping + 0.05f) << "stopping " << stopping;
    EXPECT_GE(left, stopping - 0.3f) << "braked late, stopping " << stopping;
    EXPECT_NEAR(crowd->remainingDistance(a), left, 0.02f);
    EXPECT_LE(topSpeed, 6.0f + 1e-3f);
    EXPECT_GT(topSpeed, 5.5f);
    EXPECT_TRUE(crowd->hasPath(a));
    // The next round starts from the same spot, so this agent must not stay in the crowd.
    crowd->remove(a);
  }
}

TEST_F(CrowdTest, DesiredVelocityHeadsForTheDestinationAtTheAgentsSpeed) {
  AgentParams p;
  p.speed = 2;
  const AgentId a = crowd->add(onGround(0, 0), p);
  crowd->setDestination(a, onGround(10, 0));
  run(1.0f);
  // After a second the agent is still far from the goal at x 10, so it should be at its full speed
  // of 2, along x alone.
  const Vec3 desired = crowd->desiredVelocity(a);
  EXPECT_NEAR(desired.x, 2, 0.05f);
  EXPECT_NEAR(desired.z, 0, 0.05f);
  EXPECT_NEAR(crowd->velocity(a).x, 2, 0.05f);
}

TEST_F(CrowdTest, TenAgentsCrossingOnePointKeepTheirDistance) {
  // Ten agents on a circle, each sent to the opposite side: every path crosses the centre.
  const Vec3 centre = onGround(0, -20);
  const float ring = 8;
  AgentParams p;
  p.speed = 3.5f;
  std::vector<AgentId> agents;
  std::vector<Vec3> goals;
  for (int i = 0; i < 10; ++i) {
    // The agents stand 36 degrees apart, and negating the offset gives the opposite point: agent 0
    // goes from x 8 to x -8.
    const float angle = 2 * std::numbers::pi_v<float> * i / 10;
    const Vec3 offset(std::cos(angle) * ring, 0, std::sin(angle) * ring);
    agents.push_back(crowd->add(centre + offset, p));
    ASSERT_TRUE(agents.back());
    goals.push_back(centre - offset);
    crowd->setDestination(agents.back(), goals.back());
  }
  float closest = 1e9f;
  float closestToCentre = 1e9f;
  // The callback measures as well as decides: it runs before each step, so the smallest distances
  // cover the whole crossing and not just its end.
  runUntil(30, [&] {
    bool allThere = true;
    for (size_t i = 0; i < agents.size(); ++i) {
      const Vec3 pi = crowd->position(agents[i]);
      closestToCentre = std::min(closestToCentre, horizontalDistance(pi, centre));
      // Starting at i + 1 takes each pair once, 45 pairs for ten agents.
      for (size_t j = i + 1; j < agents.size(); ++j)
        closest = std::min(closest, horizontalDistance(pi, crowd->position(agents[j])));
      allThere = allThere && horizontalDistance(pi, goals[i]) < 0.5f;
    }
    return allThere;
  });
  // Two radii is the distance at which agents touch; the factor lets them overlap by up to a fifth
  // of it.
  EXPECT_GT(closest, 0.8f * 2 * p.radius);
  EXPECT_LT(closestToCentre, 2.0f);  // they did go through the middle, not round it far away
  for (size_t i = 0; i < agents.size(); ++i)
    EXPECT_LT(horizontalDistance(crowd->position(agents[i]), goals[i]), 0.5f) << "agent " << i;
}

TEST_F(CrowdTest, WarpTeleportsToTheMeshAndClearsThePath) {
  const AgentId a = crowd->add(onGround(0, 0));
  crowd->setDestination(a, onGround(0, 10));
  run(0.5f);
  ASSERT_GT(glm::length(crowd->velocity(a)), 0.5f);

  EXPECT_TRUE(crowd->warp(a, onGround(-12, -40) + Vec3(0, 0.8f, 0)));
  EXPECT_TRUE(crowd->contains(a));
  EXPECT_NEAR(glm::distance(crowd->position(a), onGround(-12, -40)), 0, 0.02f);
  EXPECT_EQ(glm::length(crowd->velocity(a)), 0.0f);
  EXPECT_FALSE(crowd->hasDestination(a));
  EXPECT_FALSE(crowd->hasPath(a));
  // Running on shows that no leftover speed or path carries the agent away from its new place.
  run(0.5f);
  EXPECT_NEAR(glm::distance(crowd->position(a), onGround(-12, -40)), 0, 0.02f);

  // Nowhere near the mesh: refused, and the agent stays where it was.
  EXPECT_FALSE(crowd->warp(a, Vec3(100, kGroundY, 0)));
  EXPECT_NEAR(glm::distance(crowd->position(a), onGround(-12, -40)), 0, 0.02f);
  EXPECT_TRUE(crowd->isOnMesh(a));
}

TEST_F(CrowdTest, RemovedAgentsAreGoneAndTheirIdsStayStale) {
  const AgentId a = crowd->add(onGround(0, 0));
  const AgentId b = crowd->add(onGround(2, 0));
  EXPECT_EQ(crowd->agentCount(), 2);
  crowd->remove(a);
  EXPECT_FALSE(crowd->contains(a));
  EXPECT_TRUE(crowd->contains(b));
  EXPECT_EQ(crowd->agentCount(), 1);
  const AgentId c = crowd->add(onGround(4, 0));  // reuses a's slot
  EXPECT_EQ(c.index, a.index);
  EXPECT_NE(c, a);
  EXPECT_FALSE(crowd->contains(a));
  // The slot now belongs to c, so the stale id must be refused and must not give c a destination.
  EXPECT_FALSE(crowd->setDestination(a, onGround(0, 5)));
  EXPECT_FALSE(crowd->hasDestination(c));
  crowd->remove(a);  // stale: no effect on c
  EXPECT_TRUE(crowd->contains(c));

  // A removed agent no longer blocks the others.
  crowd->remove(c);
  // The way from x 2 to x -2 leads straight over x 0, where a once stood.
  crowd->setDestination(b, onGround(-2, 0));
  run(3);
  EXPECT_LT(horizontalDistance(crowd->position(b), onGround(-2, 0)), 0.1f);
}

TEST_F(CrowdTest, AddFailsOffTheMeshAndWhenFull) {
  EXPECT_FALSE(crowd->add(Vec3(100, kGroundY, 0)));
  CrowdSettings small;
  small.maxAgents = 2;
  Crowd tiny(*mesh, small);
  EXPECT_TRUE(tiny.add(onGround(0, 0)));
  EXPECT_TRUE(tiny.add(onGround(1, 0)));
  EXPECT_FALSE(tiny.add(onGround(2, 0)));
}

TEST_F(CrowdTest, StoppedOrZeroSpeedAgentsBrakeAndStandWithTheirPath) {
  struct Case {
    const char* what;
    bool stop;
    float speed;
  };
  // Each case halts the agent by one means alone: the stop flag with its speed kept at 4, or a
  // speed of 0 without the flag.
  for (const Case c : {Case{"stopped", true, 4}, Case{"zero speed", false, 0}}) {
    AgentParams p;
    p.speed = 4;
    const AgentId a = crowd->add(onGround(0, -30), p);
    crowd->setDestination(a, onGround(0, 0));
    run(1);
    crowd->setStopped(a, c.stop);
    p.speed = c.speed;
    crowd->setParams(a, p);
    // This second is for braking. The position taken after it must then hold for another second.
    run(1);
    const Vec3 stood = crowd->position(a);
    EXPECT_LT(glm::length(crowd->velocity(a)), 1e-3f) << c.what;
    run(1);
    EXPECT_LT(glm::distance(crowd->position(a), stood), 1e-3f) << c.what;
    EXPECT_TRUE(crowd->hasPath(a)) << c.what;
    EXPECT_NEAR(crowd->remainingDistance(a), horizontalDistance(stood, onGround(0, 0)), 0.05f) << c.what;

    // Undoes both means, so the same lines serve either case, and the agent sets off again on the
    // path it kept.
    crowd->setStopped(a, false);
    p.speed = 4;
    crowd->setParams(a, p);
    run(1);
    EXPECT_GT(glm::length(crowd->velocity(a)), 3.0f) << c.what;
    crowd->remove(a);
  }
}

TEST_F(CrowdTest, AnArrivedAgentPushedAwayWalksBack) {
  AgentParams p;
  p.stoppingDistance = 0.5f;
  const AgentId a = crowd->add(onGround(0, 0), p);
  crowd->setDestination(a, onGround(0, 5));
  run(4);
  ASSERT_LE(crowd->remainingDistance(a), 0.55f);
  crowd->follow(a, onGround(0, 2));  // shoved back by something else
  run(0.1f);
  // Moved to z 2 with the goal at z 5, the agent has 3 m left. Arrival is not final: being beyond
  // the stopping distance sets it walking again.
  EXPECT_NEAR(crowd->remainingDistance(a), 3.0f, 0.3f);
  run(3);
  EXPECT_LE(crowd->remainingDistance(a), 0.55f);
}

TEST_F(CrowdTest, FollowSlidesAlongTheMeshAndFarJumpsKeepTheDestination) {
  NavGeometry g = launchSite();
  g.addObstacle(NavBox{onGround(0, 3) + Vec3(0, 1, 0), Vec3(5, 1, 0.5f)});
  build(g);
  const AgentId a = crowd->add(onGround(0, 0));
  crowd->follow(a, onGround(0.5f, 1));
  EXPECT_NEAR(glm::distance(crowd->position(a), onGround(0.5f, 1)), 0, 1e-3f);
  // Pulled into the wall: stops at the wall's eroded edge.
  crowd->follow(a, onGround(0.5f, 3));
  // The wall is centred at z 3 with a half depth of 0.5, so its near face is at 2.5, and the mesh
  // ends about one agent radius before that.
  EXPECT_NEAR(crowd->position(a).z, 2.5f - mesh->settings().agentRadius, 0.2f);

  crowd->setDestination(a, onGround(-10, 0));
  crowd->follow(a, onGround(10, -20));  // far: a teleport
  EXPECT_NEAR(glm::distance(crowd->position(a), onGround(10, -20)), 0, 0.02f);
  EXPECT_TRUE(crowd->hasDestination(a));
  run(0.2f);
  // The jump put the agent at x 10 with its goal still at x -10, so it has to be moving towards
  // negative x.
  EXPECT_LT(crowd->velocity(a).x, -0.5f);
}

TEST_F(CrowdTest, RemainingDistanceIsFarUntilThePathEndIsInSight) {
  // A slalom of walls from alternating sides: far more turns than the look-ahead.
  NavGeometry g = launchSite();
  for (int i = 0; i < 8; ++i) {
    // The walls reach 21 m to each side of their centre, so they span x -25 to 17 and x -17 to 25
    // in turn, which puts the gaps on alternating sides.
    const float x = (i % 2 == 0) ? -4 : 4;
    g.addObstacle(NavBox{onGround(x, -50 + i * 6.0f) + Vec3(0, 1, 0), Vec3(21, 1, 0.3f)});
  }
  build(g);
  AgentParams p;
  p.speed = 6;
  const AgentId a = crowd->add(onGround(0, -53), p);
  ASSERT_TRUE(crowd->setDestination(a, onGround(0, 10)));
  crowd->update(kStep);
  EXPECT_TRUE(std::isinf(crowd->remainingDistance(a)));
  // Infinity is not below the limit, so the run simply goes on until the end of the path comes
  // into view.
  runUntil(60, [&] { return crowd->remainingDistance(a) < 0.05f; });
  EXPECT_LT(horizontalDistance(crowd->position(a), onGround(0, 10)), 0.1f);
}

TEST_F(CrowdTest, UnreachableDestinationLeadsToTheNearestReachablePoint) {
  NavGeometry g = launchSite();
  // A separate island from z 35 to 45, level with the main ground but not joined to it. The
  // destination is on the mesh, so it is accepted although no path leads there.
  g.addGroundBox(NavBox{onGround(0, 40) + Vec3(0, -0.5f, 0), Vec3(5, 0.5f, 5)});
  build(g);
  AgentParams p;
  p.speed = 6;
  const AgentId a = crowd->add(onGround(0, 5), p);
  ASSERT_TRUE(crowd->setDestination(a, onGround(0, 40)));
  run(5);
  // The main ground ends at z 15, and the walkable mesh stops a little before that edge.
  EXPECT_NEAR(crowd->position(a).z, 15 - rimInset(*mesh), rimTolerance(*mesh));
  EXPECT_LT(glm::length(crowd->velocity(a)), 0.05f);
}

TEST_F(CrowdTest, LongUpdatesAreSplitSoAgentsDoNotOvershoot) {
  AgentParams p;
  p.speed = 6;
  const AgentId a = crowd->add(onGround(0, -30), p);
  crowd->setDestination(a, onGround(0, -25));
  // At 6 m/s an update of a third of a second covers 2 m, so taken in one piece it could carry the
  // agent past a goal 5 m away.
  for (int i = 0; i < 10; ++i) crowd->update(0.3333f);
  EXPECT_LT(horizontalDistance(crowd->position(a), onGround(0, -25)), 0.05f);
  crowd->update(0);  // no time, no change
  crowd->update(-1);
  EXPECT_LT(horizontalDistance(crowd->position(a), onGround(0, -25)), 0.05f);
}

}  // namespace
}  // namespace cf::nav::test
