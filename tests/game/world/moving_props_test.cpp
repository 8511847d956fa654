/*
 * Checks the small behaviours that move scenery and effects, and those that keep or remove objects
 * by player cohort. A test builds an otherwise empty PropScene, adds a few objects with the
 * component in question, fills in its settings before the first frame and then steps the engine at
 * a fixed rate. Waits are mostly placed just before or just after the moment a motion turns or a
 * timer fires, so their lengths belong to the durations under test. The cohort tests hold objects
 * through Ref, which lets them see a removal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/runtime/engine.h"
#include "platform/ui/text.h"
#include "scenes/launch_site.h"
#include "scenes/world_scenery.h"
#include "world/cohort_delete.h"
#include "world/cohort_sc2.h"
#include "world/mars_sc.h"
#include "world/mover_sc.h"
#include "world/keep_above.h"
#include "world/moveboat.h"
#include "world/parent_sc.h"
#include "world/pad_spring.h"
#include "world/props_sc.h"
#include "world/ride_with_camera.h"
#include "world/ripple_ring.h"
#include "world/sea_follows_camera.h"
#include "world/regen_train.h"
#include "world/sphere_sc.h"

namespace cf {
namespace {

// An empty scene in a headless engine (tweens, timed calls, the player
// cohort), stepped at 60 frames per second.
struct PropScene {
  std::unique_ptr<runtime::Engine> engine;
  explicit PropScene(const std::string& cohort = "") {
    // The cohort goes in with the settings the engine is built from, so testing another cohort
    // takes a new PropScene.
    runtime::EngineSettings s;
    s.cohort = cohort;
    engine = std::make_unique<runtime::Engine>(s);
    // An empty builder, run at once: scene() can be used as soon as the constructor is done.
    engine->world().loadSceneNow([](Scene&) {});
  }
  Scene& scene() { return engine->world().scene(); }
  GameObject& object(const char* name, Transform* parent = nullptr) { return scene().createObject(name, parent); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }
  // Rounds to the nearest frame. Without the 0.5, a product that lands a hair under 126, as 2.1 *
  // 60 may in floats, would be cut to 125.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST(MovingProps, ABoatGlidesBackWhenMirroredAndJumpsBackOtherwise) {
  PropScene p;
  GameObject& glider = p.object("Glider");
  GameObject& jumper = p.object("Jumper");
  for (GameObject* o : {&glider, &jumper}) {
    o->transform().setLocalPosition({-10, 0, 50});
    auto& trip = o->addComponent<game::moveboat>();
    trip.endpos = {10, 0, 50};
    trip.time = 2;
    // The only difference between the two boats.
    trip.mirror = o == &glider;
  }
  p.seconds(2.1f);  // just past the far end
  EXPECT_GT(glider.transform().localPosition().x, 8) << "turned round at the far end";
  EXPECT_LT(jumper.transform().localPosition().x, -8) << "back at the start, on its way out again";
  p.seconds(1);  // half way through the second trip
  // A steady trip would have covered 1.1 / 2 of the 20 units by now, which is 11. Both boats are
  // expected about 15 along, since a trip runs faster at its beginning than at its end.
  EXPECT_NEAR(glider.transform().localPosition().x, 10 - 15, 2) << "gliding home";
  EXPECT_NEAR(jumper.transform().localPosition().x, -10 + 15, 2) << "going out again";
  // The test never sets initpos; it has to come from where the boat stood at the start.
  EXPECT_FLOAT_EQ(glider.getComponent<game::moveboat>()->initpos.x, -10);
}

TEST(MovingProps, FoamRidesWithAMovingBoatOnTheWater) {
  PropScene p;
  GameObject& boat = p.object("Boat");
  boat.transform().setLocalPosition({-10, scenes::kWaterY, 50});
  boat.transform().setLocalEulerAngles({0, 180, 0});
  scenes::addFloatingFoam(p.scene(), boat.transform(), 0, 6, 2.5f, true);
  auto& trip = boat.addComponent<game::moveboat>();
  trip.endpos = {10, scenes::kWaterY, 50};
  trip.time = 2;
  p.seconds(1.3f);  // the first ring is out, the boat half way and more
  const Vec3 at = boat.transform().position();
  // Guards the test itself: with a boat that had not moved, the checks below would pass without
  // showing that the foam rides along.
  ASSERT_GT(at.x, -5);
  int rings = 0, collars = 0;
  for (Transform* child : boat.transform().children()) {
    const Vec3 foam = child->position();
    EXPECT_NEAR(foam.x, at.x, 1e-3f) << child->gameObject().name();
    EXPECT_NEAR(foam.z, at.z, 1e-3f) << child->gameObject().name();
    EXPECT_NEAR(foam.y, scenes::kWaterY + 0.12f, 0.01f) << "on the water, not on the boat's deck";
    rings += child->gameObject().getComponent<game::RippleRing>() != nullptr;
    collars += child->gameObject().name() == "Foam";
    // lossyScale includes the scales of the parents, so this is the collar's scale in the world.
    if (child->gameObject().name() == "Foam") EXPECT_NEAR(child->lossyScale().x, 6, 1e-3f);
  }
  EXPECT_EQ(collars, 1);
  EXPECT_EQ(rings, 2);
}

TEST(MovingProps, ABouncedPadSquashesSpringsBackAndBurstsAgainAtEachBounce) {
  PropScene p;
  GameObject& t = p.object("Trampoline");
  GameObject& pad = p.object("Pad", &t.transform());
  // The resting thickness of 0.1 is what the pad has to come back to at the end.
  pad.transform().setLocalScale({3, 0.1f, 3});
  auto& spring = t.addComponent<game::PadSpring>();
  spring.pad = pad.transform();
  spring.burst = scenes::addPadBurst(p.scene(), t, Color(0.2f, 0.4f, 1, 1));
  p.frames(1);
  EXPECT_EQ(spring.burst->particleCount(), 0) << "quiet until bounced on";
  spring.play();
  p.frames(1);
  EXPECT_LT(pad.transform().localScale().y, 0.1f);
  const int first = spring.burst->particleCount();
  EXPECT_GT(first, 0);
  // Only a few frames pass, so the pad may still be squashed when play() comes again. A spring
  // that took the present thickness as its rest would leave the pad thinner after this, which the
  // check a second later rules out.
  p.frames(6);
  spring.play();  // again while the first burst still flies
  p.frames(1);
  EXPECT_GT(spring.burst->particleCount(), first) << "a second burst on top of the first";
  p.seconds(1);
  EXPECT_NEAR(pad.transform().localScale().y, 0.1f, 1e-4f) << "back at rest, not shrunk for good";
  EXPECT_EQ(spring.burst->particleCount(), 0);
}

TEST(MovingProps, TheCoinRainKeepsAheadOfAndAboveTheCamera) {
  PropScene p;
  GameObject& cam = p.object("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setEulerAngles({45, 0, 0});
  // Nothing here hands the camera to the ride; it has to find it in the scene.
  GameObject& rain = p.object("Camera_Rain");
  auto& ride = rain.addComponent<game::RideWithCamera>();
  ride.ahead = 4;
  ride.above = 3;
  // The second place shows that the rain follows from frame to frame and is not just put in
  // position once.
  for (const Vec3 where : {Vec3(0, 0, 0), Vec3(5, -30, 120)}) {
    cam.transform().setPosition(where);
    p.frames(1);
    // Ahead runs along the tilted view, above along the world's up. With the camera at the origin
    // and pitched down 45 degrees, 4 ahead is 2.83 down and 2.83 forward, so the rain sits at
    // about (0, 0.17, 2.83).
    const Vec3 expected = where + cam.transform().forward() * 4.0f + Vec3(0, 3, 0);
    EXPECT_NEAR(glm::distance(rain.transform().position(), expected), 0, 1e-4f);
  }
}

TEST(MovingProps, TheSeaMovesOnUnderAFarFlownCameraInWholeCellsAndBackForTheNextAttempt) {
  PropScene p;
  GameObject& cam = p.object("Main Camera");
  cam.setTag("MainCamera");
  GameObject& sea = p.object("Sea");
  // This depth of 400 is the sea's home: the steps are counted from it.
  sea.transform().setPosition({0, -38.4f, 400});
  auto& follow = sea.addComponent<game::SeaFollowsCamera>();
  follow.step = 8;
  follow.ahead = 250;
  struct Case {
    float cameraZ, seaZ;
  };
  // The launch site, the middle of the sea, a flight far past its end, the
  // next attempt's launch site again.
  for (const Case c : {Case{-30, 400}, Case{150, 400}, Case{155, 400}, Case{158, 408}, Case{1294, 1544}, Case{-30, 400}}) {
    // The sea aims for the camera's z plus 250, cut down to whole steps of 8 from 400, and does
    // not come nearer than 400. From 155 that is 405, not yet a full step, so it stays; from 158
    // it is 408, one step; from 1294 it is 1544, or 143 steps. From -30 it would be 220, so the
    // sea is back at 400.
    cam.transform().setPosition({0, -32, c.cameraZ});
    p.frames(1);
    // Exact comparison works here because whole numbers of this size have an exact float value.
    EXPECT_EQ(sea.transform().position().z, c.seaZ) << "camera at z " << c.cameraZ;
    EXPECT_EQ(sea.transform().position().y, -38.4f);
  }
}

TEST(MovingProps, TheCamerasShowerKeepsItsPlaceUnderTheCameraButNeverGoesUnderTheWater) {
  PropScene p;
  GameObject& cam = p.object("Main Camera");
  cam.transform().setEulerAngles({75, 0, 0});
  // As a child of the camera the shower moves along without help; KeepAbove only has to step in
  // when it would sink too low.
  GameObject& shower = p.object("ConfettiShower", &cam.transform());
  shower.transform().setLocalPosition({0, 3, 6});
  shower.addComponent<game::KeepAbove>().lowest = -35.9f;
  cam.transform().setPosition({0, -10, 100});  // high: as laid out
  p.frames(1);
  const Vec3 laidOut = cam.transform().localToWorld() * Vec4(0, 3, 6, 1);
  EXPECT_NEAR(glm::distance(shower.transform().position(), laidOut), 0, 1e-4f);
  cam.transform().setPosition({0, -32.4f, 1294});  // low over the water: lifted, straight up
  p.frames(1);
  // With a pitch of 75 degrees the offset lowers the shower by 6 * sin 75 - 3 * cos 75 = 5.02.
  // From a camera at -32.4 that is -37.42, about 1.5 under the limit of -35.9.
  const Vec3 low = cam.transform().localToWorld() * Vec4(0, 3, 6, 1);
  // Makes sure this really is a low case; otherwise the lift would not be tested at all.
  ASSERT_LT(low.y, -35.9f);
  EXPECT_NEAR(glm::distance(shower.transform().position(), Vec3(low.x, -35.9f, low.z)), 0, 1e-4f);
  // Going high again shows that the lift did not eat into the laid-out offset, which would leave
  // the shower too far up from now on.
  cam.transform().setPosition({0, -10, 100});
  p.frames(1);
  EXPECT_NEAR(glm::distance(shower.transform().position(), laidOut), 0, 1e-4f) << "back in its place";
}

TEST(MovingProps, MoverSwingsBetweenThreeAndMinusThreeOnceForEachFactorTimesWeight) {
  PropScene p;
  GameObject& cart = p.object("Cart");
  auto& swing = cart.addComponent<game::MoverSc>();
  swing.factor = 0.5f;
  // 0.5 * 4 = 2 seconds.
  swing.weight = 4;  // two seconds a swing
  // Checked just before each turn: a new swing starts as the last one ends.
  p.seconds(1.97f);
  EXPECT_NEAR(cart.transform().position().z, 3, 0.05f);
  // The checks fall at 1.97, 3.97 and 5.97 seconds, each 0.03 short of a turn.
  p.seconds(2);
  EXPECT_NEAR(cart.transform().position().z, -3, 0.05f);
  p.seconds(2);
  EXPECT_NEAR(cart.transform().position().z, 3, 0.05f);
}

TEST(MovingProps, ParentTravelsToMinusTwentyAndBackEvenly) {
  PropScene p;
  GameObject& balloon = p.object("Balloon");
  balloon.addComponent<game::ParentSc>();
  // The way out takes 4 seconds for 20 units, or 5 a second: 2.02 seconds give -10.1. The later
  // checks come 0.02 seconds after a turn, about 0.1 from the end point and within the tolerance.
  p.seconds(2.02f);
  EXPECT_NEAR(balloon.transform().position().z, -10, 0.2f) << "linear: half way at half time";
  p.seconds(2);
  EXPECT_NEAR(balloon.transform().position().z, -20, 0.2f);
  p.seconds(4);
  EXPECT_NEAR(balloon.transform().position().z, 0, 0.2f);
}

TEST(MovingProps, TheTrainIsPutBackEveryThirtySeconds) {
  PropScene p;
  GameObject& train = p.object("Train");
  train.transform().setPosition({-16, -37, -50});
  train.addComponent<game::RegenTrain>();
  // These frames run while the train still stands at z = -50, the place it must later return to,
  // before the test moves it away.
  p.frames(2);
  train.transform().setPosition({-16, -37, 100});  // where it ran to
  p.seconds(27);
  EXPECT_FLOAT_EQ(train.transform().position().z, 100);
  // Brings the total from just over 27 seconds to just over 30, so the timer fires between the two
  // checks.
  p.seconds(3.1f);
  EXPECT_FLOAT_EQ(train.transform().position().z, -50);
  train.transform().setPosition({-16, -37, 80});
  p.seconds(30);
  EXPECT_FLOAT_EQ(train.transform().position().z, -50) << "and again";
}

TEST(MovingProps, TheLowSphereGrowsBelowMinusThirtyAndShrinksAtIt) {
  PropScene p;
  GameObject& ball = p.object("Bubble");
  auto& r = ball.addComponent<render::MeshRenderer>(std::make_shared<const render::Mesh>(render::makePlane(1, 1)), Color::white());
  ball.transform().setPosition({0, -35, 0});
  ball.addComponent<game::SphereSc>();
  p.seconds(2.6f);
  EXPECT_TRUE(r.enabled());
  EXPECT_NEAR(ball.transform().localScale().x, 2.75f, 1e-3f);
  ball.transform().setPosition({0, -30, 0});  // exactly at the line counts as high
  // One frame is enough for the renderer to go off, while the shrinking takes its time and is
  // checked after two more seconds.
  p.frames(1);
  EXPECT_FALSE(r.enabled());
  p.seconds(2.1f);
  EXPECT_NEAR(ball.transform().localScale().x, 0, 1e-3f);
}

// The hint "1" holds "Tap" and the hold scheme's label.
struct HintCase {
  const char* cohort;
  bool tapStays, holdStays;
  const char* holdText;
};

TEST(CohortPieces, TheHoldSchemeReplacesTheTapHintAndEveryOtherCohortKeepsIt) {
  for (const HintCase& c : {HintCase{"TapnHold", false, true, "Hold\nto aim"}, HintCase{"", true, false, "Tap to jump"},
                            HintCase{"Jetpack", true, false, "Tap to jump"}}) {
    PropScene p(c.cohort);
    GameObject& hint = p.object("1");
    // A Ref turns false once its object is destroyed, so the checks below can ask about an object
    // that may be gone.
    Ref<GameObject> tap(p.object("Tap", &hint.transform()));
    GameObject& holdObject = p.object("Hold", &hint.transform());
    Ref<GameObject> hold(holdObject);
    auto& text = holdObject.addComponent<ui::Text>("Tap to jump", 60);
    // Together the two components must remove Hold outside TapnHold, and inside it remove Tap and
    // change the label.
    holdObject.addComponent<game::CohortDelete>().cohortname = "TapnHold";
    holdObject.addComponent<game::CohortSc2>();
    p.frames(2);
    EXPECT_EQ(static_cast<bool>(tap), c.tapStays) << c.cohort;
    EXPECT_EQ(static_cast<bool>(hold), c.holdStays) << c.cohort;
    // The text lives on the Hold object and goes with it, so it may be read only while hold is
    // still set.
    if (hold) {
      EXPECT_EQ(text.text(), c.holdText);
    }
  }
}

TEST(CohortPieces, SkippingPropsStayOnlyInTheirCohort) {
  for (const char* cohort : {"WaterBounce", "TapnHold", ""}) {
    PropScene p(cohort);
    Ref<GameObject> rings(p.object("SkipMarks"));
    rings->addComponent<game::props>();
    p.frames(2);
    // One side is made a std::string because comparing two char pointers would compare addresses,
    // not letters.
    EXPECT_EQ(static_cast<bool>(rings), std::string(cohort) == "WaterBounce") << cohort;
  }
}

// The planet's drift: a torque in its own axes and an up or down push, each
// drawn once at start within its limits, applied every physics step.
TEST(MovingProps, ThePlanetDriftsByTheForceItDrewAtStart) {
  PropScene p;
  GameObject& planet = p.object("Mars");
  auto& body = planet.addComponent<physics::RigidBody>();
  // Without gravity the drawn push is the only force set up here that changes the vertical speed.
  body.setUseGravity(false);
  body.setMass(2);
  auto& drift = planet.addComponent<physics::ConstantForce>();
  planet.addComponent<game::MarsSc>();
  p.frames(1);
  const Vec3 torque = drift.relativeTorque;
  for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(torque[i]), game::MarsSc::kMaxTorque);
  EXPECT_NE(torque, Vec3(0));
  EXPECT_EQ(drift.force.x, 0);
  EXPECT_EQ(drift.force.z, 0);
  EXPECT_LE(std::abs(drift.force.y), game::MarsSc::kMaxPush);
  // Read after the first frame, so only the speed gained in the second that follows is compared.
  const float v0 = body.velocity().y;
  // With a mass of 2, a push of 1 adds 0.5 in this second. The tolerance grows with the push
  // drawn: 0.02 F beside an expected 0.5 F is 4 percent.
  p.seconds(1);
  // A constant force over a second of steps: dv = F t / m.
  EXPECT_NEAR(body.velocity().y - v0, drift.force.y * 1 / 2, 0.02f * std::abs(drift.force.y) + 1e-4f);
  EXPECT_GT(glm::length(body.angularVelocity()), 0);
}

}  // namespace
}  // namespace cf
