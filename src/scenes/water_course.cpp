#include "scenes/water_course.h"

#include <cmath>
#include <string>
#include <utility>

#include "flow/game_manager.h"
#include "kit/layers.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/text.h"
#include "scenes/launch_site.h"
#include "scenes/scene_kit.h"
#include "scenes/world_scenery.h"
#include "ui/distsc.h"
#include "ui/ui_manager.h"
#include "world/distance_sc.h"
#include "world/hips_sc.h"
#include "world/land_sc.h"
#include "world/land_sc_sc.h"
#include "world/pad_spring.h"
#include "world/procedural_manager.h"
#include "world/trampoline_sc.h"
#include "world/self_destruct.h"
#include "world/win_col.h"

namespace cf::scenes {

namespace {

using render::Primitive;

constexpr float kTileLength = game::ProceduralManager::kTileLength;
constexpr float kFirstTileZ = 133;     // the four copies follow at 210, 287, 364, 441
constexpr float kCourseWidth = 40;     // the water volume reaches past the corridor
constexpr float kWaterDepth = 1.6f;    // trigger depth below the splash level
constexpr float kNearWaterZ = 15;      // the shore line: 0 ft
constexpr Color kWaterMark{0.55f, 0.82f, 1.0f, 0.11f};  // each of the mark's layers
constexpr float kMarkOverSea = 0.32f;  // the swells reach 0.26 over the tile

// The water trigger: its top face at the splash level, centred on z.
void waterVolume(GameObject& o, float length) {
  auto& box = o.addComponent<physics::BoxCollider>();
  box.setSize({kCourseWidth, kWaterDepth, length});
  box.setCenter({0, -kWaterDepth / 2, 0});
  box.setTrigger(true);
  o.addComponent<game::LandSc>();
}

// Ellipses one inside the other, flat and facing up: drawn see-through, their
// alpha adds up towards the middle, so the patch has a soft edge.
render::Mesh layeredEllipse(float halfX, float halfZ, float y, int layers) {
  constexpr int kSides = 40;
  render::Mesh m;
  for (int l = 0; l < layers; ++l) {
    const float k = 1.0f - static_cast<float>(l) / static_cast<float>(layers);
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}});
    for (int i = 0; i < kSides; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSides;
      m.vertices.push_back({{halfX * k * std::cos(a), y, halfZ * k * std::sin(a)}});
    }
    for (uint32_t i = 0; i < kSides; ++i) {
      const uint32_t next = (i + 1) % kSides;
      m.indices.insert(m.indices.end(), {centre, centre + 1 + next, centre + 1 + i});
    }
  }
  render::computeBounds(m);
  return m;
}

// A patch of water that lights up where a minion came down (LandSc turns its
// renderer on): a glow, brightest in the middle. It floats just over the
// swells' highest crests and lets them show through: level with the sea, the
// moving water cut it into flat slabs; a hard-edged rectangle cut the close
// landing views in two.
void landingMark(GameObject& o, float length) {
  render::Mesh mark = layeredEllipse(kCourseWidth * 0.35f, length * 0.55f, kMarkOverSea, 4);
  auto& r = o.addComponent<render::MeshRenderer>(std::make_shared<const render::Mesh>(std::move(mark)), kWaterMark);
  r.setEnabled(false);
}

// One water tile: child 0 "Rectangle_LowPoly", waves up to child 13, and the
// decorations from child 14 on.
GameObject& waterTile(Scene& s) {
  GameObject& tile = group(s, nullptr, "WaterPlaceholder", {0, kWaterY, kFirstTileZ});
  waterVolume(tile, kTileLength);
  landingMark(tile, kTileLength);
  group(s, &tile.transform(), "Rectangle_LowPoly", {0, 0, 0});
  for (int i = 1; i < game::ProceduralManager::kFirstDecoration; ++i) {
    const float z = -kTileLength / 2 + i * (kTileLength / 14);
    const float x = (i % 2 == 0 ? -1 : 1) * (6 + (i * 7) % 9);
    shape(s, &tile.transform(), {"Wave", Primitive::Box, {x, 0.02f, z}, {3.5f, 0.03f, 0.25f}, {}, rgb(220, 240, 255), render::Shading::Unlit});
  }
  const Color buoy[2] = {rgb(240, 80, 60), rgb(250, 220, 60)};
  for (int i = 0; i < 6; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    GameObject& d = shape(s, &tile.transform(), {"Buoy", Primitive::Sphere, {side * (13.5f + (i % 3)), 0.2f, -30 + i * 12.0f}, Vec3(0.9f), {}, buoy[i % 2]});
    shape(s, &d.transform(), {"Top", Primitive::Cylinder, {0, 0.6f, 0}, {0.15f, 0.5f, 0.15f}, {}, rgb(250, 250, 250)});
    addFloatingFoam(s, d.transform(), 0.2f, 1.5f, 1.5f, false);
  }
  return tile;
}

GameObject& placeholderTemplate(Scene& s) {
  GameObject& t = s.createTemplate("Placeholder");
  waterVolume(t, kTileLength);
  landingMark(t, kTileLength);
  return t;
}

// Particle effects laid as templates: a short burst that removes itself.
GameObject& burstTemplate(Scene& s, const char* name, const Color& a, const Color& b, int count, Vec2 speed,
                          float gravity) {
  GameObject& t = s.createTemplate(name);
  render::ParticleSettings p = oneBurst(count, a, b, 0.5f);
  p.lifetime = {0.6f, 1.2f};
  p.speed = {speed.x, speed.y};
  p.size = {0.2f, 0.45f};
  p.gravityModifier = gravity;
  p.shape = render::EmitShape::Sphere;
  p.radius = 0.4f;
  t.addComponent<render::ParticleSystem>(p);
  t.addComponent<game::SelfDestruct>(2.5f);
  return t;
}

// The trampoline's parts on `t`: a pad on legs (a ramp for a slider), the
// trigger over it and the behaviour. A capital G in the name makes it golden.
// Given the manager, the behaviour need not search the scene for it at start.
void trampolineParts(Scene& s, GameObject& t, bool slider, game::GameManager* gm) {
  const bool golden = t.name().find('G') != std::string::npos;
  const Color pad = slider ? rgb(90, 200, 120) : golden ? rgb(255, 205, 40) : rgb(60, 120, 240);
  if (slider) {
    GameObject& ramp = shape(s, &t.transform(), {"Ramp", Primitive::Box, {0, -0.4f, 4.5f}, {3, 0.3f, 9}, {-12, 0, 0}, pad});
    // Solid for the camera only: it keeps out of the ramp a sliding minion rides.
    ramp.setLayer(game::layer::kCameraSolid);
    ramp.addComponent<physics::BoxCollider>();
  } else {
    GameObject& p = shape(s, &t.transform(), {"Pad", Primitive::Cylinder, {0, 0, 0}, {3.2f, 0.12f, 3.2f}, {}, pad});
    auto& spring = t.addComponent<game::PadSpring>();
    spring.pad = p.transform();
    spring.burst = addPadBurst(s, t, pad);
    shape(s, &t.transform(), {"Rim", Primitive::Torus, {0, 0.05f, 0}, {3.6f, 2, 3.6f}, {}, rgb(40, 40, 50)});
  }
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? -1.1f : 1.1f, z = i < 2 ? -1.1f : 1.1f;
    shape(s, &t.transform(), {"Leg", Primitive::Cylinder, {x, -1.6f, z}, {0.15f, 1.6f, 0.15f}, {}, rgb(60, 60, 70)});
  }
  addStandingFoam(s, t.transform(), 1.8f);  // round the legs, on the water
  auto& trigger = t.addComponent<physics::BoxCollider>();
  trigger.setSize(slider ? Vec3(3.2f, 1.2f, 4) : Vec3(3.4f, 1.2f, 3.4f));
  trigger.setCenter({0, 0.5f, 0});
  trigger.setTrigger(true);
  auto& sc = t.addComponent<game::TrampolineSc>();
  sc.isSlider = slider;
  if (gm) sc.myMan = *gm;
}

GameObject& trampoline(Scene& s, game::GameManager& gm, Transform* parent, const std::string& name, const Vec3& at,
                       bool slider) {
  GameObject& t = group(s, parent, name, at);
  trampolineParts(s, t, slider, &gm);
  return t;
}

// A few trampolines in each terrain, along the corridor.
void layTrampolines(Scene& s, game::GameManager& gm) {
  for (std::size_t k = 0; k < gm.Terrains.size(); ++k) {
    if (!gm.Terrains[k]) continue;
    Transform* terrain = &gm.Terrains[k]->transform();
    const float shift = static_cast<float>(k % 3) * 9;
    GameObject& first = trampoline(s, gm, terrain, "Trampoline", {-5 + shift * 0.5f, -35, 60 + shift}, false);
    trampoline(s, gm, terrain, "Trampoline", {6 - shift * 0.4f, -35, 175 + shift * 2}, false);
    trampoline(s, gm, terrain, "Trampoline", {-3 + shift * 0.3f, -35, 290 + shift}, false);
    GameObject& slide = trampoline(s, gm, terrain, "Slider", {4 - shift * 0.5f, -35, 120 + shift * 1.5f}, true);
    if (k == 0) {
      gm.trampoline = first.transform();
      gm.slide = slide.transform();
    }
  }
}

// The golden trampoline the rewarded offer drops under the flyer.
GameObject& goldenTemplate(Scene& s) {
  GameObject& t = s.createTemplate("TrampolineG");
  trampolineParts(s, t, false, nullptr);
  return t;
}

// A jetty beside the corridor: a solid surface that grades without paying.
void jetty(Scene& s) {
  GameObject& j = shape(s, nullptr, {"Jetty", Primitive::Box, {-9.5f, kWaterY + 0.4f, 45}, {4, 0.8f, 18}, {}, rgb(150, 110, 70), render::Shading::Lit, true});
  j.addComponent<game::LandScSc>();
  for (int i = 0; i < 4; ++i)
    shape(s, &j.transform(), {"Post", Primitive::Cylinder, {i % 2 == 0 ? -0.45f : 0.45f, -0.5f, -0.4f + (i / 2) * 0.8f}, {0.06f, 1, 0.02f}, {}, rgb(110, 80, 50)});
}

// Glyphs: digits at 0-9, "f" and "t" at 10 and 11. A glyph copy gets yaw 180,
// so the mesh inside is turned back to read from the launch site.
std::vector<Ref<GameObject>> glyphTemplates(Scene& s) {
  std::vector<Ref<GameObject>> out;
  const std::string chars = "0123456789ft";
  for (char c : chars) {
    GameObject& g = s.createTemplate(std::string("Glyph_") + c);
    GameObject& mesh = s.createObject("Mesh", &g.transform());
    mesh.transform().setLocalScale(Vec3(0.55f));
    mesh.transform().setLocalEulerAngles({0, 180, 0});
    mesh.transform().setLocalPosition({0.33f, 0, 0});
    mesh.addComponent<render::MeshRenderer>(render::glyphMesh(c), rgb(255, 255, 255), render::Shading::Unlit);
    out.emplace_back(g);
  }
  return out;
}

constexpr float kMarkerX = 12.5f;
constexpr float kMarkerY = kWaterY + 1.2f;

// A marker post with its label (child 0) reading 30k ft at z = 20k + 15.
GameObject& marker(Scene& s, Transform* parent, const std::string& name, int k, const std::vector<Ref<GameObject>>& glyphs) {
  GameObject& m = group(s, parent, name, {kMarkerX, kMarkerY, 20.0f * k + 15});
  GameObject& label = group(s, &m.transform(), "Label", {-0.2f, 0.9f, 0});
  auto& digits = label.addComponent<game::DistanceSc>();
  digits.numbers = glyphs;
  digits.goal = 30 * k;
  digits.doit = true;
  shape(s, &m.transform(), {"Post", Primitive::Cylinder, {0, 0, 0}, {0.2f, 0.8f, 0.2f}, {}, rgb(250, 250, 250)});
  shape(s, &m.transform(), {"Cube", Primitive::Box, {-0.9f, 0.7f, 0.05f}, {2.6f, 0.05f, 0.05f}, {}, rgb(255, 200, 40), render::Shading::Unlit});
  return m;
}

void distanceMarkers(Scene& s, const std::vector<Ref<GameObject>>& glyphs) {
  // The old marker set the water strip throws away at start.
  group(s, nullptr, "DistanceCubes");
  GameObject& fresh = group(s, nullptr, "DistanceCubesNew");
  // The template stands as the marker at k = 4; three more are laid in the scene.
  marker(s, &fresh.transform(), "DistanceCube", 4, glyphs);
  for (int k = 1; k <= 3; ++k) marker(s, &fresh.transform(), "DistanceCubeLaid", k, glyphs);
}

// The finish band under the goal flag, shown when the goal is reached.
void checkered(Scene& s) {
  GameObject* flag = s.find("Flag");
  GameObject& c = group(s, flag ? &flag->transform() : nullptr, "Checkered", flag ? Vec3(-9, 0.03f, 0) : Vec3(0, kWaterY, 348));
  GameObject& band = group(s, &c.transform(), "Finish", Vec3(0));
  for (int i = 0; i < 16; ++i)
    for (int row = 0; row < 2; ++row)
      shape(s, &band.transform(), {"Square", Primitive::Box, {-15 + i * 2.0f, 0, row * 2.0f - 1}, {2, 0.05f, 2}, {},
                                   (i + row) % 2 == 0 ? rgb(20, 20, 20) : rgb(250, 250, 250), render::Shading::Unlit});
  band.setActive(false);
}

void castleLanding(Scene& s, game::GameManager& gm) {
  GameObject* castle = s.find("Castle");
  if (!castle) return;
  for (Transform* part : castle->transform().children())
    if (part->gameObject().getComponent<physics::Collider>()) part->gameObject().addComponent<game::WinCol>();
  trampoline(s, gm, &castle->transform(), "CastleTrampoline", {0, 3.37f, -8}, false);
}

void effectTemplates(Scene& s, game::GameManager& gm) {
  gm.bodyslam = burstTemplate(s, "BodySlam", rgb(230, 245, 255), rgb(150, 210, 250), 40, {3, 7}, 0.9f);
  gm.smoke = burstTemplate(s, "Smoke", rgb(230, 230, 230, 200), rgb(200, 200, 200, 160), 16, {0.5f, 1.5f}, -0.1f);
  gm.energy = burstTemplate(s, "Energy", rgb(120, 255, 250), rgb(255, 255, 120), 80, {5, 10}, 0.2f);
  GameObject& trail = group(s, nullptr, "ConfettiTrail");
  render::TrailSettings ts;
  ts.time = 1.2f;
  ts.startWidth = 0.5f;
  ts.startColor = rgb(255, 90, 160);
  ts.endColor = rgb(90, 210, 255, 0);
  trail.addComponent<render::TrailRenderer>(ts);
  trail.setActive(false);
  gm.confettitrail = trail;
  // The floating coin label over a paid flyer: child 0 holds the text.
  GameObject& label = s.createTemplate("Dist3D");
  GameObject& text = s.createObject("Text", &label.transform());
  text.transform().setLocalPosition({0.8f, 1.5f, 0});
  text.transform().setLocalEulerAngles({0, 180, 0});
  text.transform().setLocalScale(Vec3(1));
  text.addComponent<render::MeshRenderer>(render::textMesh("0"), rgb(255, 215, 40), render::Shading::Unlit);
  text.addComponent<ui::Text>("+0");
  text.addComponent<game::distsc2>();
  label.addComponent<game::SelfDestruct>(4.0f);
  gm.dist3d = label;
}

}  // namespace

void buildWaterCourse(Scene& scene, game::GameManager& manager) {
  // The near water from the shore to the first tile: lands like a tile.
  const float nearLength = kFirstTileZ - kTileLength / 2 - kNearWaterZ;
  GameObject& near = group(scene, nullptr, "WaterNear", {0, kWaterY, kNearWaterZ + nearLength / 2});
  waterVolume(near, nearLength);

  auto* strip = scene.findSingleton<game::ProceduralManager>(true);
  if (strip) {
    strip->Waters = {Ref<Transform>(waterTile(scene).transform())};
    strip->placeholderwater = placeholderTemplate(scene);
  }
  distanceMarkers(scene, glyphTemplates(scene));
  layTrampolines(scene, manager);
  if (auto* ui = manager.gameObject().getComponent<game::UIManager>()) ui->trampolineG = goldenTemplate(scene);
  jetty(scene);
  checkered(scene);
  castleLanding(scene, manager);
  effectTemplates(scene, manager);
  // Crash detection rides on every minion's body root.
  if (manager.MinionTemplate && manager.MinionTemplate->transform().childCount() > 0) {
    GameObject& hips = manager.MinionTemplate->transform().child(0)->gameObject();
    if (!hips.getComponent<game::HipsSc>()) hips.addComponent<game::HipsSc>();
  }
  // The collect counts the HUD's distance down.
  if (GameObject* dist = scene.find("CanvasMain/distpanel/dist"); dist && !dist->getComponent<game::distsc>())
    dist->addComponent<game::distsc>();
}

}  // namespace cf::scenes
