#include "platform/core/format.h"
#include "platform/core/world.h"
#include "scenes/launch_site.h"

#include <array>
#include <cmath>

#include "platform/nav/nav_obstacle.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/render/ambient_light.h"
#include "platform/render/ground_look.h"
#include "platform/render/mesh_shapes.h"
#include "scenes/scene_kit.h"
#include "scenes/world_scenery.h"
#include "world/sea_follows_camera.h"

namespace cf::scenes {

namespace {

using render::Primitive;

struct Palette {
  Color ground, hill, hillTop, trunk, leaves, rock;
  Primitive treeTop;
};

// One palette per world; the shapes are shared, the colours and a few
// proportions make each world its own.
const std::array<Palette, 9>& palettes() {
  static const std::array<Palette, 9> p = {{
      {rgb(118, 190, 88), rgb(86, 160, 84), rgb(150, 210, 110), rgb(120, 84, 52), rgb(60, 150, 70), rgb(150, 150, 140), Primitive::Sphere},
      {rgb(196, 116, 74), rgb(214, 150, 86), rgb(236, 180, 110), rgb(90, 150, 70), rgb(80, 160, 80), rgb(190, 120, 70), Primitive::Capsule},
      {rgb(170, 150, 80), rgb(196, 110, 50), rgb(230, 150, 60), rgb(110, 70, 40), rgb(226, 110, 40), rgb(140, 120, 100), Primitive::Sphere},
      {rgb(204, 200, 190), rgb(200, 214, 232), rgb(250, 252, 255), rgb(100, 80, 70), rgb(70, 120, 100), rgb(170, 180, 200), Primitive::Capsule},
      {rgb(88, 62, 52), rgb(30, 56, 44), rgb(50, 90, 60), rgb(50, 40, 30), rgb(30, 80, 50), rgb(60, 60, 70), Primitive::Sphere},
      {rgb(172, 126, 84), rgb(70, 180, 120), rgb(110, 210, 140), rgb(150, 110, 70), rgb(40, 170, 90), rgb(200, 190, 160), Primitive::Sphere},
      {rgb(206, 100, 156), rgb(240, 140, 190), rgb(255, 220, 240), rgb(255, 255, 255), rgb(140, 220, 250), rgb(250, 170, 120), Primitive::Sphere},
      {rgb(48, 42, 44), rgb(50, 40, 40), rgb(200, 60, 30), rgb(40, 30, 30), rgb(240, 110, 30), rgb(80, 70, 70), Primitive::Capsule},
      {rgb(90, 60, 140), rgb(120, 70, 170), rgb(200, 120, 250), rgb(80, 220, 230), rgb(250, 120, 240), rgb(100, 90, 160), Primitive::Capsule},
  }};
  return p;
}

void tree(Scene& s, Transform* parent, const Palette& p, const Vec3& at, float size) {
  GameObject& t = group(s, parent, "Tree", at);
  shape(s, &t.transform(), {"Trunk", Primitive::Cylinder, {0, size * 0.5f, 0}, {0.35f * size, 0.5f * size, 0.35f * size}, {}, p.trunk});
  shape(s, &t.transform(), {"Leaves", p.treeTop, {0, size * 1.45f, 0}, {1.6f * size, 1.6f * size, 1.6f * size}, {}, p.leaves});
}

void hill(Scene& s, Transform* parent, const Palette& p, const Vec3& at, const Vec3& size, bool top) {
  shape(s, parent, {"Hill", Primitive::Sphere, at, size, {}, p.hill, render::Shading::Ground});
  if (top) shape(s, parent, {"HillTop", Primitive::Sphere, at + Vec3(0, size.y * 0.38f, 0), size * 0.45f, {}, p.hillTop});
}

// The world's ambient: the sky's light from above (dimmer under the dark skies
// of worlds 5, 8 and 9) and the ground's own colour thrown back from below.
void ambientOf(GameObject& root, int k, const Palette& p) {
  auto& a = root.addComponent<render::AmbientLight>();
  const bool dark = k == 4 || k == 7, purple = k == 8;
  a.sky = dark ? Color(0.30f, 0.32f, 0.42f, 1) : purple ? Color(0.42f, 0.34f, 0.52f, 1) : Color(0.46f, 0.50f, 0.60f, 1);
  a.ground = {p.ground.r * 0.4f + 0.08f, p.ground.g * 0.4f + 0.08f, p.ground.b * 0.4f + 0.08f, 1};
  if (k == 3) a.sky = Color(0.40f, 0.48f, 0.66f, 1);  // snow: the shade is the sky's blue
}

// The ground's finish by world: snow gets blue hollows, glints and wind
// drifts, so a body on it has a shadow on form, not on blank white; the
// desert its dunes; the crystal world a few glints.
void finishOf(GameObject& root, int k) {
  render::GroundState& g = root.addComponent<render::GroundLook>().look;
  if (k == 1) {
    g.drift = 0.22f;
    g.driftLength = 7;
  } else if (k == 3) {
    g.patches = 0.22f;
    g.speckle = 0.06f;
    g.hollow = Color(0.80f, 0.87f, 1.0f, 1);
    g.sparkle = 1.0f;
    g.drift = 0.35f;
    g.driftLength = 9;
  } else if (k == 5) {
    g.drift = 0.18f;  // ripples the tide left in the sand
    g.driftLength = 2.5f;
  } else if (k == 7) {
    g.patches = 0.4f;  // cooled lava, its low spots still glowing
    g.hollow = Color(2.2f, 0.8f, 0.45f, 1);
  } else if (k == 8) {
    g.sparkle = 0.6f;
  }
}

// Terrain k (0-based): the ground under the crowd, hills along both banks of
// the water course and trees; all look, no colliders.
GameObject& terrain(Scene& s, int k) {
  const Palette& p = palettes()[k];
  GameObject& root = group(s, nullptr, "Terrain" + std::to_string(k + 1));
  Transform* t = &root.transform();
  ambientOf(root, k, p);
  finishOf(root, k);
  shape(s, t, {"Ground", Primitive::Box, {0, kGroundY - 0.5f, -20}, {52, 1, 72}, {}, p.ground, render::Shading::Ground});
  shape(s, t, {"Shore", Primitive::Box, {0, kGroundY - 0.9f, 17}, {52, 1, 4}, {}, p.rock});
  // Banks: hills step away from the course, bigger further on.
  for (int i = 0; i < 14; ++i) {
    const float z = -40 + i * 45.0f;
    const float h = 10 + 4 * std::sin(i * 1.7f + k) + i * 0.8f;
    const bool top = (i + k) % 2 == 0;
    hill(s, t, p, {-36 - (i % 3) * 6.0f, kGroundY - 2, z}, {30, h * 2, 40}, top);
    hill(s, t, p, {38 + ((i + 1) % 3) * 6.0f, kGroundY - 2, z + 20}, {32, h * 2.2f, 42}, !top);
  }
  // Rocks in the water beside the corridor.
  for (int i = 0; i < 10; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    shape(s, t, {"Rock", Primitive::Sphere, {side * (17 + (i % 3) * 2.0f), kWaterY, 40 + i * 48.0f}, {4, 2.5f, 5}, {0, i * 37.0f, 0}, p.rock});
  }
  // Trees around the launch site, clear of the middle where the crowd gathers.
  for (int i = 0; i < 16; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float z = -52 + (i / 2) * 8.0f;
    tree(s, t, p, {side * (22 + (i % 3)), kGroundY, z}, 1.6f + 0.3f * (i % 4));
  }
  buildWorldScenery(s, *t, k);
  return root;
}

render::MaterialRef sky(const Color& top, const Color& horizon, const Color& bottom, const char* name) {
  render::SkyGradient g;
  g.top = top;
  g.horizon = horizon;
  g.bottom = bottom;
  return render::makeSkyMaterial(g, name);
}

void launchGround(Scene& s) {
  // The walkable slab the crowd's navigation mesh is built from; the terrains
  // draw its look.
  GameObject& g = group(s, nullptr, "LaunchSite", {0, kGroundY - 0.5f, -20});
  g.addComponent<physics::BoxCollider>().setSize({50, 1, 70});
  auto& surface = g.addComponent<nav::NavSurface>();
  surface.size = {46, 1, 64};
  // It is all the crowd walks on: its mesh is built while the rest of the scene is.
  if (auto* nav = s.world().tryService<nav::NavSystem>()) nav->prepare(nav::NavSystem::collect(s));
}

// The sea: a fine grid, so the water shader can raise swells on it.
void water(Scene& s) {
  GameObject& sea = group(s, nullptr, "Sea", {0, kWaterY - 0.02f, 400});
  sea.transform().setLocalScale({80, 1, 110});
  const auto grid = std::make_shared<const render::Mesh>(render::makePlaneGrid(10, 10, 100, 140));
  sea.addComponent<render::MeshRenderer>(grid, rgb(40, 130, 200), render::Shading::Water);
  sea.addComponent<game::SeaFollowsCamera>().step = 10.0f * 110 / 140;  // one grid cell along z
}

void scenery(Scene& s) {
  GameObject& mountains = group(s, nullptr, "mountains", {0, kWaterY, 900});
  for (int i = 0; i < 7; ++i)
    shape(s, &mountains.transform(), {"Peak", Primitive::Sphere, {-300 + i * 100.0f, 0, (i % 2) * 60.0f}, {160, 140 + 40 * (i % 3), 120}, {}, rgb(120, 150, 190)});
  GameObject& cloud = group(s, nullptr, "Cloud", {0, 20, 300});
  for (int i = 0; i < 8; ++i)
    shape(s, &cloud.transform(), {"Puff", Primitive::Sphere, {-120 + i * 35.0f, (i % 3) * 6.0f, i * 70.0f}, {26, 8, 14}, {}, rgb(255, 255, 255), render::Shading::Unlit});
  shape(s, nullptr, {"BlueG", Primitive::Plane, {0, kWaterY - 0.5f, 400}, {140, 1, 140}, {}, rgb(40, 110, 190)});
}

void markers(Scene& s) {
  GameObject& flag = group(s, nullptr, "Flag", {9, kWaterY, zFlagDefault()});
  shape(s, &flag.transform(), {"Pole", Primitive::Cylinder, {0, 5, 0}, {0.3f, 5, 0.3f}, {}, rgb(240, 240, 240)});
  shape(s, &flag.transform(), {"Cloth", Primitive::Box, {-1.6f, 8.8f, 0}, {3, 2, 0.1f}, {}, rgb(240, 60, 60)});
  GameObject& best = group(s, nullptr, "HighScoreCube", {0, kWaterY, 15});
  // A thin line: the best mark is where a new best lands, right under the
  // landing camera, where a wide one filled the view as a flat yellow slab.
  shape(s, &best.transform(), {"Line", Primitive::Box, {0, 0.05f, 0}, {24, 0.08f, 0.18f}, {}, rgb(255, 220, 60, 200), render::Shading::Unlit});
}

}  // namespace

float zFlagDefault() { return zFromFeet(500); }

WorldLook buildWorld(Scene& s) {
  WorldLook look;
  launchGround(s);
  water(s);
  scenery(s);
  markers(s);
  buildShoreFoam(s);
  for (int k = 0; k < 9; ++k) look.terrains.emplace_back(terrain(s, k));
  look.normalsky = sky(rgb(70, 140, 230), rgb(200, 226, 245), rgb(150, 190, 220), "normalsky");
  look.blacksky = sky(rgb(6, 8, 20), rgb(30, 30, 50), rgb(10, 10, 20), "blacksky");
  look.purplesky = sky(rgb(40, 10, 80), rgb(160, 80, 200), rgb(60, 20, 90), "purplesky");
  look.normalFog = rgb(200, 226, 245);
  return look;
}

}  // namespace cf::scenes
