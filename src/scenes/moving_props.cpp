#include "scenes/moving_props.h"

#include <cmath>

#include "flow/auto_move_and_rotate.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/rigid_body.h"
#include "scenes/launch_site.h"
#include "scenes/scene_kit.h"
#include "scenes/world_scenery.h"
#include "world/baloon_sc.h"
#include "world/contentsc.h"
#include "world/hand_sc.h"
#include "world/mars_sc.h"
#include "world/mover_sc.h"
#include "world/moveboat.h"
#include "world/parent_sc.h"
#include "world/props_sc.h"
#include "world/regen_train.h"
#include "world/sphere_sc.h"

namespace cf::scenes {

namespace {

using render::Primitive;

// Boats cross the course ahead of the launch site, where the following
// camera (it looks steeply down, some 15 units to either side) passes them in
// flight; they carry no collider, so a flyer goes through.
struct BoatRun {
  Vec3 from, to;
  float seconds;
  bool mirror;
};
constexpr BoatRun kBoatRuns[2] = {
    {{-14, kWaterY, 45}, {14, kWaterY, 45}, 8, true},
    {{14, kWaterY, 120}, {-14, kWaterY, 128}, 6, false},
};

// The train runs beside the crowd and on along a causeway just outside the
// landing corridor at 8 units a second, and is put back every 30 s: 240
// units of track.
constexpr float kTrainSpeed = 8;
constexpr float kTrackX = -16.5f, kTrackStartZ = -50, kShoreZ = 15;

// Worlds 5, 8 and 9 are night worlds in space: no train there.
bool nightWorld(int k) { return k == 4 || k == 7 || k == 8; }

void boat(Scene& s, Transform* parent, const BoatRun& run, const Color& hull) {
  GameObject& b = group(s, parent, "Boat", run.from);
  if (run.to.x < run.from.x) b.transform().setLocalEulerAngles({0, 180, 0});
  shape(s, &b.transform(), {"Hull", Primitive::Box, {0, 0.3f, 0}, {5, 1, 1.8f}, {}, hull});
  shape(s, &b.transform(), {"Bow", Primitive::Box, {2.7f, 0.35f, 0}, {1.3f, 0.9f, 1.3f}, {0, 45, 0}, hull});
  shape(s, &b.transform(), {"Cabin", Primitive::Box, {-0.8f, 1.3f, 0}, {1.8f, 1, 1.4f}, {}, rgb(245, 245, 240)});
  shape(s, &b.transform(), {"Mast", Primitive::Cylinder, {0.8f, 2.6f, 0}, {0.12f, 2.2f, 0.12f}, {}, rgb(90, 70, 50)});
  shape(s, &b.transform(), {"Sail", Primitive::Box, {1.5f, 2.8f, 0}, {1.3f, 2.6f, 0.06f}, {}, rgb(250, 250, 250)});
  addFloatingFoam(s, b.transform(), 0, 6.4f, 2.7f, true);
  auto& trip = b.addComponent<game::moveboat>();
  trip.endpos = run.to;
  trip.time = run.seconds;
  trip.mirror = run.mirror;
}

void train(Scene& s, Transform* parent, const Color& engine) {
  const float causeway = 240 - (kShoreZ - kTrackStartZ);
  shape(s, parent, {"Causeway", Primitive::Box, {kTrackX, kGroundY - 0.6f, kShoreZ + causeway / 2}, {3.4f, 1.2f, causeway}, {}, rgb(150, 145, 135)});
  for (int i = 0; i < 60; ++i)
    shape(s, parent, {"Sleeper", Primitive::Box, {kTrackX, kGroundY + 0.05f, kTrackStartZ + i * 4.0f}, {2.4f, 0.1f, 0.5f}, {}, rgb(110, 80, 60)});
  for (float side : {-0.6f, 0.6f})
    shape(s, parent, {"Rail", Primitive::Box, {kTrackX + side, kGroundY + 0.15f, kTrackStartZ + 118}, {0.12f, 0.12f, 240}, {}, rgb(170, 170, 180)});
  GameObject& t = group(s, parent, "Train", {kTrackX, kGroundY + 0.2f, kTrackStartZ});
  shape(s, &t.transform(), {"Engine", Primitive::Box, {0, 1.1f, 0}, {1.8f, 1.8f, 4}, {}, engine});
  shape(s, &t.transform(), {"Boiler", Primitive::Cylinder, {0, 1.3f, 2.6f}, {1.3f, 0.8f, 1.3f}, {90, 0, 0}, rgb(50, 50, 60)});
  shape(s, &t.transform(), {"Chimney", Primitive::Cylinder, {0, 2.5f, 2.8f}, {0.4f, 0.5f, 0.4f}, {}, rgb(40, 40, 45)});
  for (int car = 1; car <= 2; ++car)
    shape(s, &t.transform(), {"Car", Primitive::Box, {0, 1, -4.6f * car}, {1.7f, 1.5f, 4}, {}, rgb(220, 200, 90)});
  auto& run = t.addComponent<game::AutoMoveAndRotate>();
  run.moveUnitsPerSecond = {{0, 0, kTrainSpeed}, Space::World};
  t.addComponent<game::RegenTrain>();
}

// A shapeless body (it touches nothing) without gravity, pushed by the
// constant force its MarsSc draws: heavy and braked, so it drifts slowly.
// The flight camera looks steeply down, so the planet rises out of the sea
// beside the course, where it is seen in flight.
void planet(Scene& s, const Color& surface, const Color& ring) {
  GameObject& p = shape(s, nullptr, {"Mars", Primitive::Sphere, {-18, kWaterY + 1, 68}, Vec3(18), {20, 0, 10}, surface, render::Shading::Unlit});
  shape(s, &p.transform(), {"Ring", Primitive::Torus, {0, 0, 0}, {1.7f, 0.2f, 1.7f}, {}, ring, render::Shading::Unlit});
  auto& body = p.addComponent<physics::RigidBody>();
  body.setUseGravity(false);
  body.setMass(20);
  body.setDrag(0.05f);
  body.setAngularDrag(2);
  p.addComponent<physics::ConstantForce>();
  p.addComponent<game::MarsSc>();
}

// A hot-air balloon drifting over the left side of the crowd. It pops in
// when its world is shown (the terrain's `contentsc`).
GameObject& balloon(Scene& s, Transform* parent, const Color& envelope) {
  GameObject& b = group(s, parent, "Balloon", {-16, kGroundY + 16, 0});
  b.transform().setLocalScale(Vec3(0));
  shape(s, &b.transform(), {"Envelope", Primitive::Sphere, {0, 2.5f, 0}, {4, 4.6f, 4}, {}, envelope});
  shape(s, &b.transform(), {"Basket", Primitive::Box, {0, -0.6f, 0}, {1, 0.8f, 1}, {}, rgb(140, 100, 60)});
  b.addComponent<game::ParentSc>();
  b.addComponent<game::baloonSc>();
  return b;
}

// A cart rolling to and fro beside the crowd, two seconds a way.
void cart(Scene& s, Transform* parent) {
  GameObject& c = group(s, parent, "Cart", {19, kGroundY, 0});
  shape(s, &c.transform(), {"Box", Primitive::Box, {0, 0.8f, 0}, {1.4f, 0.8f, 2.2f}, {}, rgb(200, 90, 60)});
  for (float z : {-0.7f, 0.7f})
    shape(s, &c.transform(), {"Wheel", Primitive::Cylinder, {0, 0.35f, z}, {0.7f, 0.9f, 0.7f}, {0, 0, 90}, rgb(50, 40, 40)});
  auto& swing = c.addComponent<game::MoverSc>();
  swing.factor = 1;
  swing.weight = 2;
}

// A bubble that rises from below the water beside the course: it shows while
// low and fades away as it comes up.
void bubble(Scene& s, Transform* parent) {
  GameObject& lift = group(s, parent, "BubbleLift", {14, kWaterY - 4, 36});
  auto& rise = lift.addComponent<game::moveboat>();
  rise.endpos = {14, kWaterY + 14, 36};
  rise.time = 5;
  GameObject& ball = shape(s, &lift.transform(), {"Bubble", Primitive::Sphere, {0, 0, 0}, Vec3(1), {}, rgb(190, 235, 255, 200)});
  ball.addComponent<game::SphereSc>();
}

// A big pointing hand on a post at the shore, showing the way to fly.
void hand(Scene& s, Transform* parent, const Color& glove) {
  GameObject& h = group(s, parent, "Hand", {-13, kGroundY, 13});
  shape(s, &h.transform(), {"Post", Primitive::Cylinder, {0, 1.6f, 0}, {0.2f, 1.6f, 0.2f}, {}, rgb(120, 90, 60)});
  shape(s, &h.transform(), {"Palm", Primitive::Box, {0, 3.5f, 0.2f}, {1, 0.9f, 0.5f}, {}, glove});
  shape(s, &h.transform(), {"Finger", Primitive::Capsule, {0, 3.6f, 0.95f}, {0.3f, 0.6f, 0.3f}, {90, 0, 0}, glove});
  h.addComponent<game::Handsc>();
}

// Skipping marks on the water for cohort "WaterBounce": rings where a good
// skip lands. Removed at start in every other cohort.
void skipMarks(Scene& s) {
  GameObject& marks = group(s, nullptr, "SkipMarks", {0, kWaterY + 0.05f, 0});
  marks.addComponent<game::props>();
  for (int i = 0; i < 4; ++i)
    shape(s, &marks.transform(), {"SkipRing", Primitive::Torus, {0, 0, 40 + i * 36.0f}, {4, 2, 4}, {}, rgb(255, 250, 200), render::Shading::Unlit});
}

}  // namespace

void buildMovingProps(Scene& s, const std::vector<Ref<GameObject>>& terrains, int shownWorld) {
  const Color hulls[3] = {rgb(200, 60, 50), rgb(40, 90, 170), rgb(240, 180, 40)};
  const Color balloons[3] = {rgb(240, 80, 80), rgb(90, 180, 240), rgb(250, 200, 60)};
  for (std::size_t k = 0; k < terrains.size(); ++k) {
    if (!terrains[k]) continue;
    Transform* world = &terrains[k]->transform();
    const int i = static_cast<int>(k);
    boat(s, world, kBoatRuns[0], hulls[i % 3]);
    boat(s, world, kBoatRuns[1], hulls[(i + 1) % 3]);
    if (!nightWorld(i)) train(s, world, hulls[(i + 2) % 3]);
    terrains[k]->addComponent<game::contentsc>().target = balloon(s, world, balloons[i % 3]);
    cart(s, world);
    bubble(s, world);
    hand(s, world, rgb(250, 250, 250));
  }
  skipMarks(s);
  // Only the shown night world gets its planet, built last and never taken
  // away: a body that came and went, or one built among the others, would
  // change the order of the physics world's bodies and with it how every
  // swing and throw of the other worlds comes out.
  if (nightWorld(shownWorld - 1)) planet(s, shownWorld == 9 ? rgb(160, 110, 220) : rgb(210, 90, 50), rgb(240, 220, 180));
}

}  // namespace cf::scenes
