/*
 * Assembles the splash and game scenes and registers their builders with the world by scene index.
 * The game builder creates the scenery, props, camera, canvas and templates in turn and hands the
 * results to the GameManager as references. Order matters: later steps take what earlier ones
 * returned, read it back from the manager or find it in the scene.
 */
#include "kit/layers.h"
#include "scenes/scenes.h"

#include "flow/game_manager.h"
#include "kit/progress_keys.h"
#include "minions/crowd_wake.h"
#include "flow/splash.h"
#include "hero/follow_target.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/canvas_main.h"
#include "scenes/cm_panel.h"
#include "scenes/hero_rig.h"
#include "scenes/launch_site.h"
#include "scenes/minion_template.h"
#include "scenes/moving_props.h"
#include "scenes/offer_buttons.h"
#include "scenes/popup_labels.h"
#include "scenes/props.h"
#include "scenes/scene_kit.h"
#include "scenes/water_course.h"
#include "scenes/world_scenery.h"
#include "ui/score_sc.h"
#include "ui/ui_manager.h"
#include "world/keep_above.h"
#include "world/procedural_manager.h"

namespace cf::scenes {

namespace {

void layerRules(World& world) {
  auto& physics = physics::PhysicsSystem::of(world);
  // The swinging hero passes through the crowd; a caught chain does not tangle.
  using namespace game::layer;
  physics.setLayerCollision(kHero, kCrowd, false);
  physics.setLayerCollision(kHero, kCaught, false);
  physics.setLayerCollision(kCaught, kCaught, false);
  physics.setLayerCollision(kCrowd, kCaught, false);
  physics.setLayerCollision(kCrowd, kCrowd, false);
  // Turns off contacts with all 32 layers, this one included, so the slider ramps on it never push
  // a minion.
  for (int other = 0; other < 32; ++other) physics.setLayerCollision(kCameraSolid, other, false);
}

game::FollowTarget& cameraRig(Scene& s) {
  GameObject& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<render::Camera>();
  cam.transform().setPosition({0, -20 + 5.786f, -2 + 2.5167f});
  cam.transform().setEulerAngles({75, 180, 0});
  auto& rig = cam.addComponent<game::FollowTarget>();
  // The camera holds the pose set above until the rig is enabled.
  rig.setEnabled(false);
  GameObject& confetti = group(s, &cam.transform(), "ConfettiShower", {0, 3, 6});
  render::ParticleSettings p;
  p.playOnAwake = false;
  p.lifetime = {2, 3};
  p.speed = {1, 3};
  p.size = {0.15f, 0.3f};
  p.spin = {1, 3};
  p.gravityModifier = 0.3f;
  p.emissionRate = 80;
  p.shape = render::EmitShape::Sphere;
  p.radius = 4;
  addConfetti(s, confetti, p);
  // The shower is a child of the camera and would sink with it; this sets its lowest height, 2.5
  // units over the water level.
  confetti.addComponent<game::KeepAbove>().lowest = kWaterY + 2.5f;
  // A root object, not a child of the camera, so the rig's target does not move along with the
  // camera that follows it.
  GameObject& centre = s.createObject("CameraCenter");
  centre.addComponent<game::CameraCenterSc>();
  rig.targetCube = centre.transform();
  return rig;
}

void storeTables(game::GameManager& gm) {
  // The three lists match by position: "connectedmax", the fifth key, goes with 2.2 and 250. A key
  // added or moved in one list needs the same change in the other two.
  gm.StorePrefs = {"height", "launchfactor", "flipfactor", "boostfactor", "connectedmax", "bonuscoins"};
  gm.StoreV1 = {1.55f, 1.55f, 1.55f, 1.55f, 2.2f, 1.5f};
  gm.StoreV2 = {100, 100, 100, 100, 250, 120};
}

}  // namespace

void buildSplash(Scene& scene) {
  auto& splash = scene.createObject("Splash");
  splash.addComponent<game::Splash>();
  auto& cam = scene.createObject("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.addComponent<render::Camera>();
  // This scene has no sky or scenery, so the clear colour is the whole backdrop behind the title.
  camera.clearMode = render::ClearMode::SolidColor;
  camera.backgroundColor = rgb(40, 120, 200);
  // The title while the game scene loads.
  GameObject& canvas = scene.createObject("SplashCanvas");
  canvas.addComponent<ui::Canvas>();
  GameObject& title = scene.createObject("Title", &canvas.transform());
  auto& rect = ui::rectOf(title);
  // With a zero size delta the rectangle is exactly the anchored band: full width, and from 45% to
  // 65% of the canvas height, whatever the screen's shape.
  rect.setAnchors({0, 0.45f}, {1, 0.65f});
  rect.setSizeDelta({0, 0});
  auto& text = title.addComponent<ui::Text>("CHAINFLING", 120);
  text.setFontStyle(ui::FontStyle::Bold);
  text.setColor(rgb(255, 230, 80));
}

void buildGame(Scene& scene, const SceneOptions& options) {
  // These rules go to the world's physics system, not to an object of this scene.
  layerRules(scene.world());
  WorldLook look = buildWorld(scene);
  Props props = buildProps(scene);
  if (GameObject* splash = props.splashSound.get()) decorateSplash(scene, *splash);

  auto& sun = scene.createObject("Directional Light");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<render::Light>();
  cameraRig(scene);

  GameObject& manager = scene.createObject("GameManager");
  auto& gm = manager.addComponent<game::GameManager>();
  manager.addComponent<game::CrowdWake>();
  CanvasMain canvas = buildCanvasMain(scene, manager);
  // The sound toggle is what the panel's CPromo shrinks away.
  Transform* volume = canvas.canvas->transform().find("Volume");
  // volume is null if the canvas has no child of that name.
  buildCMPanel(scene, options.cmPanel, volume);
  scene.createObject("Score").addComponent<game::scoreSc>();
  // Has to exist before buildWaterCourse(), which looks this component up and gives it its water
  // tile; if it is not found, the tile is not built.
  scene.createObject("Water").addComponent<game::ProceduralManager>();

  const PopUpLabels labels = buildPopUpLabels(scene);
  // The labels go in as ouch, great, good, perfect, bad, which is not the field order of
  // PopUpLabels. They share one type, so a swapped pair would still compile and show the wrong
  // rating.
  gm.Paren = buildHeroRig(scene, props, {labels.ouch, labels.great, labels.good, labels.perfect, labels.bad});
  gm.MinionTemplate = buildMinionTemplate(scene, props);
  gm.crowdMax = 60;  // docs/crowd.md: what a frame costs at this crowd
  gm.Terrains = look.terrains;
  gm.normalsky = look.normalsky;
  gm.blacksky = look.blacksky;
  gm.purplesky = look.purplesky;
  gm.NormalColor = look.normalFog;
  gm.MoneyInd = canvas.moneyInd;
  gm.tutitems = canvas.tutitems;
  gm.JumpSFX = props.jumpSound;
  gm.OuchSFX = props.ouchSound;
  gm.kaching = props.cashSound;
  gm.coinsound = props.coinSound;
  gm.FlipText = labels.flip;
  gm.punch = props.punch;
  storeTables(gm);
  // No UIManager is added in this function, so the lookup can come back empty; the offer buttons
  // are then not built at all.
  if (auto* ui = manager.getComponent<game::UIManager>()) {
    const OfferButtons offers = buildOfferButtons(scene);
    ui->RV_1 = offers.freeUpgrade;
    ui->RV_2 = offers.trampoline;
    ui->RV_3 = offers.triple;
  }
  // Needs the manager filled in first: it lays trampolines under gm.Terrains and adds HipsSc to
  // the first child of gm.MinionTemplate. It also fills further manager fields itself, among them
  // the burst templates, the coin label, and the first trampoline and slider.
  buildWaterCourse(scene, gm);
  // Reads a saved value, so the world must already hold the store service when this scene is
  // built.
  buildMovingProps(scene, look.terrains, game::key::nextterr.read(scene.world().service<store::Store>()));
}

void registerScenes(World& world, const SceneOptions& options) {
  world.setSceneBuilder(kSplashScene, buildSplash);
  // Captures the options by value, because the builder runs later, when the caller's object may be
  // gone.
  world.setSceneBuilder(kGameScene, [options](Scene& s) { buildGame(s, options); });
}

}  // namespace cf::scenes
