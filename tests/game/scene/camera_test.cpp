#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "game_fixture.h"
#include "hero/camera_placements.h"
#include "hero/follow_target.h"
#include "hero/man_sc.h"
#include "minions/minion_sc.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tweens.h"
#include "world/moveboat.h"

namespace cf {
namespace {

using test::GameFixture;

struct CameraTest : ::testing::Test {
  GameFixture g;
  game::FollowTarget* rig = nullptr;
  Transform* heroTarget = nullptr;
  void SetUp() override {
    g.store().setInt("didtut", 1);
    g.loadGame();
    g.seconds(3.5f);  // past the first three seconds of the scene
    rig = g.scene().findObjectOfType<game::FollowTarget>(true);
    heroTarget = rig->target.get();
  }
  // A crowd minion taken out of the crowd as a thrown one is: its camera anchor.
  Transform& thrown(int index) {
    auto crowd = g.scene().findObjectsOfType<game::MinionSc>();
    Transform& root = crowd[index]->transform();
    root.setParent(nullptr);
    return *root.child(0)->child(2);
  }
  float cubeToTarget() { return glm::length(rig->targetCube->position() - rig->target->position()); }
};

// After the release the camera follows from behind and above, so the thrown
// minion is in view; a stored placement 2, then a stored placement 3, win.
// (A store of its own: the game scene's panel stores every placement key.)
TEST(CameraPlacement, ThePlacementAfterTheReleaseFallsBackOnTheSwingPlacement) {
  store::Store s = store::Store::inMemory();
  auto third = [&] { return game::cameraPlacement(s, 3); };
  EXPECT_EQ(third().offset, Vec3(0, 5, -5));
  EXPECT_EQ(third().euler, Vec3(45, 0, 0));
  s.setFloat("cam2y", 7);
  s.setFloat("cam2a", 30);
  EXPECT_EQ(third().offset, Vec3(0, 7, -5));
  EXPECT_EQ(third().euler, Vec3(30, 0, 0));
  s.setFloat("cam3z", -9);
  EXPECT_EQ(third().offset, Vec3(0, 7, -9));
}

TEST_F(CameraTest, FromTheHeroToTheFirstThrownMinionTheCentreSnaps) {
  ASSERT_EQ(rig->targetCube->parent(), heroTarget);
  rig->target = thrown(0);
  g.frames(1);
  EXPECT_EQ(rig->targetCube->parent(), rig->target.get());
  EXPECT_LT(glm::length(rig->targetCube->localPosition()), 1e-4f);
}

TEST_F(CameraTest, FromOneMinionToAnotherItGlidesOverOneAndAQuarterSeconds) {
  rig->target = thrown(0);
  g.frames(1);
  Transform& second = thrown(1);
  rig->target = second;
  g.frames(1);
  EXPECT_EQ(rig->targetCube->parent(), &second);
  EXPECT_GT(cubeToTarget(), 0.5f) << "not there at once";
  g.seconds(0.6f);
  EXPECT_GT(cubeToTarget(), 0.05f);
  g.seconds(0.75f);
  EXPECT_LT(cubeToTarget(), 1e-3f);
}

TEST_F(CameraTest, BackToANewHeroItGlidesHomeThenSettles) {
  rig->target = thrown(0);
  g.frames(1);
  rig->targetCube->setParent(nullptr);  // as the attempt reset leaves it
  rig->target = heroTarget;              // the hero rig's root is "Paren"
  g.frames(1);
  EXPECT_TRUE(rig->returning);
  g.seconds(1.0f);
  EXPECT_TRUE(rig->returning) << "two seconds to the hero's starting place";
  EXPECT_EQ(rig->targetCube->parent(), nullptr);
  g.seconds(1.1f);
  EXPECT_FALSE(rig->returning);
  EXPECT_EQ(rig->targetCube->parent(), heroTarget);
  g.seconds(0.6f);
  EXPECT_LT(cubeToTarget(), 1e-3f);
}

TEST_F(CameraTest, AMinionThatLandedOnTheCastleStopsBeingTheMainOneWhenTheCameraLeaves) {
  Transform& anchor = thrown(0);
  rig->target = anchor;
  g.frames(2);
  auto* minion = anchor.parent()->parent()->gameObject().getComponent<game::MinionSc>();
  ASSERT_TRUE(minion->ismain);
  minion->transform().setParent(&g.object("Castle").transform());  // as the dance leaves it
  rig->target = heroTarget;
  g.frames(1);
  EXPECT_FALSE(minion->ismain) << "else its castle contacts would end every later attempt";
}

// A crowd minion dropped onto the castle deck as a thrown main minion: the
// landing puts it into its dance there. The camera stays over the castle on
// every frame of it; no frame shows the launch site the minion came from.
TEST_F(CameraTest, OnACastleLandingTheCameraNeverCutsAway) {
  auto* minion = g.scene().findObjectsOfType<game::MinionSc>().front();
  minion->MakeRagdoll();
  minion->flying = true;
  Transform& body = *minion->bodyRoot();
  rig->target = *body.child(2);
  g.frames(1);
  ASSERT_TRUE(minion->ismain);
  const Vec3 deck = g.object("Castle").transform().position() + Vec3(0, 1.6f, 0);
  body.setPosition(deck + Vec3(0, 2.5f, -1));
  for (auto& part : minion->rigs) part->setVelocity({0, -4, 2});
  g.frames(1);  // the camera comes along with the body
  const int castles = g.store().getInt("castles");
  Vec3 last = rig->transform().position();
  float worst = 0;
  int landedAt = -1;
  for (int frame = 0; frame < 120; ++frame) {
    g.frames(1);
    const Vec3 now = rig->transform().position();
    worst = std::max(worst, glm::length(now - last));
    last = now;
    if (landedAt < 0 && g.store().getInt("castles") > castles) landedAt = frame;
  }
  ASSERT_GE(landedAt, 0) << "it landed on the castle";
  // A glide or a placement change moves it well under a unit per frame.
  EXPECT_LT(worst, 2.0f) << "the camera jumped " << worst << " units in one frame";
  EXPECT_LT(glm::length(Vec3(body.position().x, 0, body.position().z) - Vec3(deck.x, 0, deck.z)), 6.0f)
      << "the dancer stands on the castle";
}

TEST_F(CameraTest, TheCameraStopsShortOfAWallBetweenItAndItsCentreAndEasesBackOut) {
  g.frames(1);
  const Vec3 centre = rig->targetCube->position();
  const Vec3 wanted = centre + rig->offset;
  ASSERT_LT(glm::length(rig->transform().position() - wanted), 1e-3f) << "nothing in the way: the placement as it is";
  // A static slab across the way, a third of the way out (as a castle wall would be).
  GameObject& wall = g.scene().createObject("Wall");
  wall.transform().setPosition(glm::mix(centre, wanted, 1.0f / 3));
  wall.transform().setRotation(quatFromEuler({0, 0, 0}) * glm::rotation(kUp, glm::normalize(wanted - centre)));
  wall.addComponent<physics::BoxCollider>().setSize({6, 0.2f, 6});
  g.frames(1);
  const float reach = glm::length(rig->transform().position() - rig->targetCube->position());
  const float wallAt = glm::length(wanted - centre) / 3;
  EXPECT_LT(reach, wallAt - 0.1f) << "the camera stands in front of the wall, not in it or behind it";
  // The wall goes: the camera walks back out instead of jumping.
  g.scene().destroy(wall);
  g.frames(2);
  const float after = glm::length(rig->transform().position() - rig->targetCube->position());
  EXPECT_GT(after, reach);
  EXPECT_LT(after - reach, game::CameraProbe::kReturnSpeed * 3 / 60.0f + 1e-3f);
  g.seconds(2);
  EXPECT_LT(glm::length(rig->transform().position() - (rig->targetCube->position() + rig->offset)), 1e-3f);
}

// A solid so near the followed body that the camera would stand in the body
// (a minion in the water under a slide): the camera keeps its place and the
// solid is hidden while it is in the way; the surface under the body is not
// in the way at all.
TEST_F(CameraTest, ASolidHardByTheBodyIsHiddenInsteadOfPullingTheCameraIn) {
  g.frames(1);
  const Vec3 centre = rig->targetCube->position();
  const Vec3 wanted = centre + rig->offset;
  const Vec3 dir = glm::normalize(wanted - centre);
  auto slab = [&](const char* name, const Vec3& at) -> GameObject& {
    GameObject& o = g.scene().createObject(name);
    o.transform().setPosition(at);
    o.transform().setRotation(glm::rotation(kUp, dir));
    o.addComponent<physics::BoxCollider>().setSize({6, 0.2f, 6});
    o.addComponent<render::MeshRenderer>(render::Primitive::Box);
    return o;
  };
  auto standsAtItsPlace = [&] { return glm::length(rig->transform().position() - (rig->targetCube->position() + rig->offset)) < 1e-3f; };
  GameObject& footing = slab("Footing", centre + dir * 0.15f);
  g.frames(1);
  EXPECT_TRUE(standsAtItsPlace()) << "the body's own footing is not in the way";
  EXPECT_TRUE(footing.getComponent<render::MeshRenderer>()->enabled());
  g.scene().destroy(footing);
  GameObject& lid = slab("Lid", centre + dir * 1.5f);
  auto& look = *lid.getComponent<render::MeshRenderer>();
  for (int frame = 0; frame < 3; ++frame) {
    g.frames(1);
    EXPECT_TRUE(standsAtItsPlace()) << "frame " << frame;
    EXPECT_FALSE(look.enabled()) << "frame " << frame;
  }
  lid.transform().setPosition(centre + Vec3(40, 0, 0));  // out of the way
  g.frames(1);
  EXPECT_TRUE(look.enabled()) << "shown again once out of the way";
}

// Beside the body a tall solid fills the close view (a castle tower by the
// dancer): it fades while it stands there and comes back exactly as it was.
// One standing behind the body, and a stretch of ground-sized wall, stay drawn.
TEST_F(CameraTest, ATowerBesideTheBodyFadesWhileItStandsThere) {
  auto pillar = [&](const char* name, const Vec3& size) -> render::MeshRenderer& {
    GameObject& o = g.scene().createObject(name);
    o.transform().setLocalScale(size);
    o.addComponent<physics::BoxCollider>().setSize(Vec3(1));
    return o.addComponent<render::MeshRenderer>(render::Primitive::Box);
  };
  render::MeshRenderer& tower = pillar("Tower", {0.8f, 5, 0.8f});
  render::MeshRenderer& behind = pillar("Behind", {0.8f, 5, 0.8f});
  render::MeshRenderer& cliff = pillar("Cliff", {0.4f, 5, 30});
  // The hero walks about while aiming: the solids keep their places round him.
  auto standRound = [&] {
    const Vec3 centre = rig->targetCube->position();
    const Vec3 look = centre - rig->transform().position();
    const Vec3 right = glm::normalize(glm::cross(kUp, look));
    tower.transform().setPosition(centre + right * 1.0f);
    behind.transform().setPosition(centre + glm::normalize(Vec3(look.x, 0, look.z)) * 4.0f - right * 0.5f);
    cliff.transform().setPosition(centre - right * 1.6f);
  };
  for (int frame = 0; frame < 30; ++frame) {
    standRound();
    g.frames(1);
  }
  EXPECT_NEAR(tower.sharedMaterial()->color.a, game::CameraProbe::kFadedAlpha, 1e-4f);
  EXPECT_TRUE(tower.enabled()) << "faded, not hidden";
  EXPECT_EQ(behind.sharedMaterial()->color.a, 1.0f) << "behind the body it is the scenery";
  EXPECT_EQ(cliff.sharedMaterial()->color.a, 1.0f) << "ground-sized solids never fade";
  EXPECT_LT(glm::length(rig->transform().position() - (rig->targetCube->position() + rig->offset)), 1e-3f)
      << "the camera keeps its place";
  tower.transform().setPosition(rig->targetCube->position() + Vec3(40, 0, 0));
  g.frames(3);
  const float easing = tower.sharedMaterial()->color.a;
  EXPECT_GT(easing, game::CameraProbe::kFadedAlpha) << "it fades back in";
  EXPECT_LT(easing, 1.0f) << "over a few frames, not at once";
  g.seconds(0.5f);
  EXPECT_EQ(tower.sharedMaterial()->color.a, 1.0f);
}

// A boat has no collider (flyers pass through it); gliding across between the
// camera and the body it is hidden, and shown again once past.
TEST_F(CameraTest, ABoatInTheWayIsHiddenWhileItIsThere) {
  game::moveboat* trip = nullptr;
  for (game::moveboat* m : g.scene().findObjectsOfType<game::moveboat>())
    if (m->gameObject().name() == "Boat") trip = m;
  ASSERT_NE(trip, nullptr) << "the shown world has boats";
  Transform& boat = trip->transform();
  g.world().service<tween::Tweens>().kill(boat);  // held where the test puts it
  auto drawn = [&] {
    int n = 0;
    for (auto* r : boat.gameObject().getComponentsInChildren<render::MeshRenderer>()) n += r->enabled();
    return n;
  };
  const int all = drawn();
  ASSERT_GT(all, 0);
  const Vec3 centre = rig->targetCube->position();
  const Vec3 wanted = centre + rig->offset;
  boat.setPosition(glm::mix(centre, wanted, 0.6f) - Vec3(0, 1, 0));
  g.frames(1);
  EXPECT_EQ(drawn(), 0) << "hidden while the camera looks through it";
  EXPECT_LT(glm::length(rig->transform().position() - (rig->targetCube->position() + rig->offset)), 1e-3f)
      << "the camera keeps its place";
  boat.setPosition(centre + Vec3(30, 0, 0));
  g.frames(1);
  EXPECT_EQ(drawn(), all) << "shown again once past";
}

}  // namespace
}  // namespace cf
