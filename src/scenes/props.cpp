#include "scenes/props.h"

#include "flow/aim_sc.h"
#include "flow/auto_move_and_rotate.h"
#include "hero/follow_target.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "scenes/launch_site.h"
#include "scenes/scene_kit.h"
#include "world/player.h"
#include "world/ride_with_camera.h"
#include "world/self_destruct.h"

namespace cf::scenes {

namespace {

using render::Primitive;

// One aim sway (to one side, back, to the other, back) per turn of the reticle.
constexpr float kReticleDegreesPerSecond = 120;

void reticle(Scene& s) {
  GameObject& r = group(s, nullptr, "CubeReticle", {0, kGroundY + 0.05f, 0});
  auto& spin = r.addComponent<game::AutoMoveAndRotate>();
  spin.rotateDegreesPerSecond.value = {0, kReticleDegreesPerSecond, 0};
  spin.setEnabled(false);
  // In the hold scheme the reticle stands still and hides its target until a press.
  r.addComponent<game::UpDownSc>();
  GameObject& target = shape(s, &r.transform(), {"Target", Primitive::Cylinder, {0, 0, 0}, {1.2f, 0.02f, 1.2f}, {}, rgb(255, 80, 60)});
  target.getComponent<render::MeshRenderer>()->setEnabled(false);
  target.addComponent<game::TargetSc>();
}

void effects(Scene& s) {
  // The reward's coins rain across the view: small, gold, spinning, so they
  // read as coins and not as blots; they fall in the world, past the camera.
  GameObject& rain = group(s, nullptr, "Camera_Rain", {0, -10, 10});
  rain.addComponent<game::RideWithCamera>();
  render::ParticleSettings coins;
  coins.playOnAwake = true;
  coins.look = render::ParticleLook::Coin;
  coins.lifetime = {1.6f, 2.4f};
  coins.speed = {0.5f, 2};
  coins.size = {0.14f, 0.18f};
  coins.startColor = rgb(255, 200, 40);
  coins.startColorAlt = rgb(255, 226, 90);
  coins.gravityModifier = 0.35f;
  coins.emissionRate = 60;
  coins.shape = render::EmitShape::Sphere;
  coins.radius = 3;
  coins.spin = {1.2f, 2.4f};
  coins.space = render::SimulationSpace::World;
  GameObject& coinRain = group(s, &rain.transform(), "CoinRain");
  coinRain.addComponent<render::ParticleSystem>(coins);
  coinRain.setActive(false);

  GameObject& trail = group(s, nullptr, "StarTrail");
  render::TrailSettings stars;
  stars.time = 0.8f;
  stars.startWidth = 0.6f;
  stars.startColor = rgb(255, 240, 120);
  stars.endColor = rgb(255, 200, 60, 0);
  trail.addComponent<render::TrailRenderer>(stars);

  GameObject& warp = group(s, nullptr, "WarpSpeedLines", {0, -38.6f, 0});
  render::ParticleSettings lines;
  lines.lifetime = {0.4f, 0.7f};
  lines.speed = {30, 45};
  lines.size = {0.15f, 0.3f};
  lines.startColor = rgb(255, 255, 255, 180);
  lines.colorOverLifeEnd = rgb(255, 255, 255, 0);
  lines.emissionRate = 60;
  lines.shape = render::EmitShape::Cone;
  lines.coneAngle = 8;
  lines.radius = 8;
  lines.space = render::SimulationSpace::World;
  warp.transform().setEulerAngles({0, 180, 0});
  warp.addComponent<render::ParticleSystem>(lines);
  warp.addComponent<game::FollowXZ>();

  GameObject& title = group(s, nullptr, "Title", {0, -26, 10});
  shape(s, &title.transform(), {"Banner", Primitive::Box, {0, 0, 0}, {14, 3, 0.3f}, {0, 180, 0}, rgb(255, 200, 40)});
  shape(s, &title.transform(), {"Ribbon", Primitive::Box, {0, -1.9f, 0}, {10, 0.8f, 0.25f}, {0, 180, 0}, rgb(230, 60, 60)});
}

constexpr float kTowerSpacing = 3.6f;  // along x, three towers
constexpr float kTowerZ = 3.6f;        // towards the back of the deck

void castle(Scene& s) {
  GameObject& c = group(s, nullptr, "Castle", {0, kWaterY, 98.333336f});
  c.setTag("Castle");
  GameObject& base = shape(s, &c.transform(), {"CastleBase", Primitive::Box, {0, 0.8f, 0}, {9, 1.6f, 9}, {}, rgb(200, 190, 170), render::Shading::Lit, true});
  base.setTag("Castle");
  // Towers along the back only: the following camera comes from the front and
  // has to see the minion dance on the deck, not the inside of a tower.
  for (int i = 0; i < 3; ++i) {
    const float x = (i - 1) * kTowerSpacing, height = i == 1 ? 2.8f : 2.2f;
    GameObject& tower = shape(s, &c.transform(), {"Tower", Primitive::Cylinder, {x, 0.8f + height, kTowerZ}, {1.6f, height, 1.6f}, {}, rgb(220, 210, 190), render::Shading::Lit, true});
    tower.setTag("Castle");
    shape(s, &tower.transform(), {"Roof", Primitive::Sphere, {0, 1.1f, 0}, {1.3f, 0.8f, 1.3f}, {}, rgb(200, 70, 60)});
  }
  // Scraps turn as they fall, so they flicker like paper.
  GameObject& confetti = group(s, &c.transform(), "ConfettiExplosion", {0, 4, 0});
  render::ParticleSettings burst = oneBurst(120, Color::white(), Color::white(), 1);
  burst.playOnAwake = false;
  burst.lifetime = {1.5f, 2.5f};
  burst.speed = {6, 12};
  burst.size = {0.18f, 0.28f};
  burst.spin = {1, 3};
  burst.gravityModifier = 0.8f;
  burst.shape = render::EmitShape::Sphere;
  addConfetti(s, confetti, burst);
  // Shown by the castle landing.
  confetti.setActive(false);
  // Battlements along the back and the sides, look only (no collider): the
  // landing camera stands close, and a bare slab did not read as a castle.
  // None along the front, where the flyers come in low. Made last, so the
  // castle's earlier children keep their places.
  GameObject& battlements = group(s, &c.transform(), "Battlements", {0, 1.6f, 0});
  auto merlon = [&](float x, float z) {
    for (int t = -1; t <= 1; ++t)
      if (glm::length(Vec2(x - t * kTowerSpacing, z - kTowerZ)) < 1.0f) return;  // inside a tower
    shape(s, &battlements.transform(), {"Merlon", Primitive::Box, {x, 0.17f, z}, {0.42f, 0.34f, 0.42f}, {}, rgb(186, 174, 152)});
  };
  for (int i = 0; i < 9; ++i) {
    const float along = -4.0f + i * 1.0f;
    merlon(along, 4.29f);
    merlon(-4.29f, along);
    merlon(4.29f, along);
  }
}

// A gull circling over the crowd, well above the heads and below the hero.
void gull(Scene& s) {
  GameObject& sky = group(s, nullptr, "GullSky", {0, kGroundY + 22, -15});
  GameObject& bird = group(s, &sky.transform(), "Player", {6, 0, 0});
  bird.addComponent<game::Player>();
  shape(s, &bird.transform(), {"Body", Primitive::Sphere, {0, 0, 0}, {0.5f, 0.4f, 0.9f}, {}, rgb(250, 250, 250)});
  shape(s, &bird.transform(), {"WingL", Primitive::Box, {-0.7f, 0.05f, 0}, {1.2f, 0.06f, 0.4f}, {0, 0, 12}, rgb(230, 230, 235)});
  shape(s, &bird.transform(), {"WingR", Primitive::Box, {0.7f, 0.05f, 0}, {1.2f, 0.06f, 0.4f}, {0, 0, -12}, rgb(230, 230, 235)});
  shape(s, &bird.transform(), {"Beak", Primitive::Box, {0, 0, 0.5f}, {0.12f, 0.1f, 0.25f}, {}, rgb(255, 170, 40)});
}

// The boost's burst, left where the boost fired while the flyer shoots on: a
// white flash, a shock ring and star sparks flying out all round. Seen from
// the flight camera some 15 units off, so it is drawn big and bright.
GameObject& boostBurst(Scene& s) {
  GameObject& punch = s.createTemplate("Punch");
  render::ParticleSettings sparks = oneBurst(26, rgb(255, 255, 235), rgb(255, 215, 90), 0.4f);
  sparks.look = render::ParticleLook::Spark;
  sparks.shape = render::EmitShape::Point;
  sparks.lifetime = {0.35f, 0.6f};
  sparks.speed = {7, 12};
  sparks.damping = 3;
  sparks.size = {0.5f, 0.8f};
  // They go out by shrinking, still bright: faded halfway they read grey on the water.
  sparks.sizeOverLifeEnd = 0.1f;
  sparks.colorOverLifeEnd = rgb(255, 190, 70, 160);
  sparks.space = render::SimulationSpace::World;
  punch.addComponent<render::ParticleSystem>(sparks);

  group(s, &punch.transform(), "Flash")
      .addComponent<render::ParticleSystem>(onePulse({render::ParticleLook::Glow, 5, 0.28f, 0.6f, 1.4f, rgb(255, 252, 225, 235), rgb(255, 200, 90, 0)}));
  group(s, &punch.transform(), "ShockRing")
      .addComponent<render::ParticleSystem>(onePulse({render::ParticleLook::Ring, 9, 0.38f, 0.15f, 1, rgb(255, 255, 255), rgb(255, 230, 150, 0)}));
  punch.addComponent<game::SelfDestruct>(1.0f);
  return punch;
}

}  // namespace

GameObject& soundTemplate(Scene& s, const char* name, const char* clip, float volume) {
  GameObject& t = s.createTemplate(name);
  auto& source = t.addComponent<audio::AudioSource>();
  source.setClip(clip);
  source.setVolume(volume);
  source.setPlayOnAwake(true);
  t.addComponent<game::SelfDestruct>(3.0f);
  return t;
}

Props buildProps(Scene& s) {
  reticle(s);
  effects(s);
  castle(s);
  gull(s);
  group(s, nullptr, "Minions");
  Props p;
  p.punch = boostBurst(s);
  p.jumpSound = soundTemplate(s, "JumpSFX", "jump");
  p.ouchSound = soundTemplate(s, "OuchSFX", "ouch");
  p.whipSound = soundTemplate(s, "Whip", "whip");
  p.whooshSound = soundTemplate(s, "Whoosh", "whoosh");
  p.coinSound = soundTemplate(s, "Coin", "coin");
  p.cashSound = soundTemplate(s, "Kaching", "cash_register");
  p.goalSound = soundTemplate(s, "Goal", "goal_chime");
  p.rewardSound = soundTemplate(s, "Reward", "reward_fanfare");
  p.splashSound = soundTemplate(s, "Splash", "splash");
  p.flameSound = soundTemplate(s, "Flame", "flame");
  return p;
}

}  // namespace cf::scenes
