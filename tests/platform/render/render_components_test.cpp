/*
 * Runs the render components inside a real World and checks the Frame that the render system
 * builds from them, with no window needed. Each test loads a scene through the fixture, changes
 * components, steps the world with frame() and reads the result. Covered are material sharing,
 * which objects are drawn, camera choice, scene-wide settings, terrain looks, particles, trails
 * and tubes. State changed on a component shows up in the Frame after the next step, so frame()
 * has to be called again after each change.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"

namespace cf::render {
namespace {

// Owns a world with the render system installed before any scene is loaded. `system` points to
// what install returned for that world, so it must not be used beyond the fixture's life.
class RenderComponents : public ::testing::Test {
 protected:
  RenderComponents() { system = &install(world); }

  // Adds an enabled camera tagged "MainCamera" before running `build`, so each test scene starts
  // with a view. Objects are created inside `build`; tests keep pointers to them and use those
  // after the load.
  Scene& load(const std::function<void(Scene&)>& build) {
    return world.loadSceneNow([&](Scene& s) {
      GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<Camera>();
      build(s);
    });
  }
  // Each call advances the world by 1/60 s as well as returning the frame, so two calls in a row
  // are two different steps. Particles age and pending destroys run between them.
  const Frame& frame() {
    world.frame(1.0f / 60);
    return system->frame();
  }
  // Colours of every mesh instance drawn, in draw order.
  std::vector<Color> drawnColors() {
    std::vector<Color> out;
    for (const InstanceData& i : frame().draws.instances) out.push_back(i.color);
    return out;
  }
  // The default position, 10 ahead of a camera at the origin, keeps the box in view so that
  // culling does not affect the counts.
  static GameObject& box(Scene& s, const char* name, Color c, Vec3 at = {0, 0, 10}) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<MeshRenderer>(Primitive::Box, c);
    return o;
  }

  World world;
  RenderSystem* system = nullptr;
};

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kGreen(0, 1, 0, 1);

TEST_F(RenderComponents, EachCopyOfATemplateGetsItsOwnMaterial) {
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* proto = nullptr;
  Scene& s = load([&](Scene& s) {
    proto = &s.createTemplate("Minion");
    proto->addComponent<MeshRenderer>(Primitive::Capsule, kBlue);
  });
  a = &s.instantiate(*proto, Vec3(-1, 0, 10), Quat(1, 0, 0, 0));
  b = &s.instantiate(*proto, Vec3(1, 0, 10), Quat(1, 0, 0, 0));
  // material() gives this renderer a copy of its own before the write; the checks below read
  // through sharedMaterial(), which leaves the other two as they are.
  a->getComponent<MeshRenderer>()->material().color = kRed;

  EXPECT_EQ(b->getComponent<MeshRenderer>()->sharedMaterial()->color, kBlue);
  EXPECT_EQ(proto->getComponent<MeshRenderer>()->sharedMaterial()->color, kBlue);
  const auto colors = drawnColors();
  // Two, not three: the template itself is not drawn.
  ASSERT_EQ(colors.size(), 2u);
  // Counted rather than compared in order, since the draw order of the two copies is not what is
  // tested.
  EXPECT_EQ(std::count(colors.begin(), colors.end(), kRed), 1);
  EXPECT_EQ(std::count(colors.begin(), colors.end(), kBlue), 1);
}

TEST_F(RenderComponents, ASharedMaterialRecoloursEveryRendererThatUsesIt) {
  MeshRenderer *r1 = nullptr, *r2 = nullptr;
  load([&](Scene& s) {
    r1 = box(s, "A", kBlue).getComponent<MeshRenderer>();
    r2 = box(s, "B", kBlue, {1, 0, 10}).getComponent<MeshRenderer>();
  });
  // The gauge pattern: one side keeps the material and writes its colour;
  // every renderer sharing it shows the new colour, and reads it back.
  const MaterialRef gauge = r1->materialRef();
  // Both renderers now hold the same material object, so the write through `gauge` reaches both
  // without touching either renderer.
  r2->setSharedMaterial(gauge);
  gauge->color = kGreen;
  EXPECT_EQ(drawnColors(), (std::vector<Color>{kGreen, kGreen}));
  EXPECT_EQ(r2->sharedMaterial()->color, kGreen);

  // Asking a sharing renderer for its material() gives it a private copy.
  r2->material().color = kRed;
  EXPECT_EQ(gauge->color, kGreen);
  EXPECT_EQ(r1->material().color, kGreen);
}

TEST_F(RenderComponents, OnlyLiveRenderersAreDrawn) {
  GameObject *hidden = nullptr, *inactive = nullptr, *doomed = nullptr;
  Scene& s = load([&](Scene& s) {
    box(s, "Shown", kGreen);
    hidden = &box(s, "Hidden", kRed);
    inactive = &box(s, "Inactive", kRed);
    doomed = &box(s, "Doomed", kRed);
  });
  // Game code switches "the renderer" of an object without knowing its kind.
  hidden->getComponent<Renderer>()->setEnabled(false);
  inactive->setActive(false);
  s.destroy(*doomed);
  frame();  // the destroy happens at the end of this frame
  EXPECT_EQ(drawnColors(), (std::vector<Color>{kGreen}));

  hidden->getComponent<MeshRenderer>()->setEnabled(true);
  inactive->setActive(true);
  // Shown, Hidden and Inactive; the destroyed box does not come back.
  EXPECT_EQ(drawnColors().size(), 3u);
}

TEST_F(RenderComponents, TheMainCameraIsTheTaggedOneAndDrivesTheView) {
  Camera* other = nullptr;
  Scene& s = load([&](Scene& s) {
    GameObject& o = s.createObject("Side Camera");
    // This camera has no tag, so it can become the main one only through the fallback tested
    // below.
    other = &o.addComponent<Camera>();
    o.transform().setPosition({50, 0, 0});
  });
  Camera* main = Camera::main(s);
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main, other);
  main->transform().setPosition({0, 2, -3});
  main->fieldOfView = 42;
  EXPECT_EQ(frame().camera.position, Vec3(0, 2, -3));
  EXPECT_EQ(frame().camera.fieldOfView, 42);

  main->setEnabled(false);
  EXPECT_EQ(Camera::main(s), other) << "falls back to any enabled camera";
  other->setEnabled(false);
  // With both cameras disabled there is no view, and the frame reports that through hasCamera.
  EXPECT_FALSE(frame().hasCamera);
}

TEST_F(RenderComponents, WorldToScreenUsesTheInputLayersScreenSize) {
  // The input service is added after the render system was installed, so the camera has to look it
  // up when asked rather than at install.
  input::Input& in = world.emplaceService<input::Input>(1080, 1920);
  Scene& s = load([](Scene&) {});
  const Vec3 centre = Camera::main(s)->worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 540, 1e-3f);
  EXPECT_NEAR(centre.y, 960, 1e-3f);
  in.setScreenSize(600, 400);
  // Half of the new height of 400: the size is read again on each call, not kept from the first.
  EXPECT_NEAR(Camera::main(s)->worldToScreenPoint({0, 0, 10}).y, 200, 1e-3f);
}

TEST_F(RenderComponents, TheFrameCarriesTheScenesFogSkyAndLightAndASceneChangeResetsThem) {
  // The settings belong to the world, not the scene, so this reference is still good after the
  // second load; only the values are reset.
  RenderSettings& settings = world.service<RenderSettings>();
  Scene& s = load([&](Scene& s) {
    // Written during the build because loading a scene resets these settings, as the end of this
    // test shows.
    settings.fog = true;
    settings.fogColor = kBlue;
    settings.fogStartDistance = 100;
    settings.fogEndDistance = 150;
    SkyGradient sky;
    sky.top = kRed;
    settings.skybox = makeSkyMaterial(sky);
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0});
    sun.addComponent<Light>().intensity = 0.8f;
  });
  const Frame& f = frame();
  EXPECT_TRUE(f.fog.enabled);
  EXPECT_EQ(f.fog.color, kBlue);
  EXPECT_EQ(f.fog.end, 150);
  EXPECT_EQ(f.clearMode, ClearMode::Sky);
  EXPECT_EQ(f.sky.top, kRed);
  EXPECT_NEAR(f.light.direction.y, -1, 1e-5f) << "pitched 90 degrees: straight down";
  EXPECT_EQ(f.light.intensity, 0.8f);

  // A solid-colour camera ignores the sky.
  Camera::main(s)->clearMode = ClearMode::SolidColor;
  Camera::main(s)->backgroundColor = kGreen;
  EXPECT_EQ(frame().clearMode, ClearMode::SolidColor);
  EXPECT_EQ(frame().background, kGreen);

  // The new scene has a camera but no light and sets nothing, so what remains must be the
  // defaults.
  load([](Scene&) {});
  EXPECT_FALSE(settings.fog);
  EXPECT_EQ(settings.skybox, nullptr);
  EXPECT_EQ(frame().light.intensity, 0) << "the old scene's light went with it";
}

TEST_F(RenderComponents, TheShownTerrainsAmbientAndGroundFinishAreTheFramesAndGoWithIt) {
  GameObject *snow = nullptr, *desert = nullptr;
  load([&](Scene& s) {
    snow = &s.createObject("Terrain4");
    snow->addComponent<AmbientLight>().sky = kBlue;
    snow->addComponent<GroundLook>().look.sparkle = 1;
    desert = &s.createObject("Terrain2");
    desert->addComponent<AmbientLight>().sky = kRed;
    desert->addComponent<GroundLook>().look.drift = 0.2f;
  });
  // With one terrain hidden, the other is the sole source of ambient light and ground finish. The
  // swap below shows that the whole look is replaced: the snow's sparkle returns to 0 rather than
  // mixing with the desert's drift.
  desert->setActive(false);
  EXPECT_EQ(frame().ambient.sky, kBlue);
  EXPECT_EQ(frame().ground.sparkle, 1);
  EXPECT_EQ(frame().ground.drift, 0);
  snow->setActive(false);
  desert->setActive(true);
  EXPECT_EQ(frame().ambient.sky, kRed);
  EXPECT_EQ(frame().ground.sparkle, 0);
  EXPECT_EQ(frame().ground.drift, 0.2f);
  desert->setActive(false);
  EXPECT_EQ(frame().ground.drift, GroundState{}.drift) << "no terrain shown: the plain finish";
  EXPECT_EQ(frame().ambient.sky, world.service<RenderSettings>().ambientLight);
}

TEST_F(RenderComponents, ParticlesPlayOnActivationRunOnScaledTimeAndClearWhenDeactivated) {
  ParticleSettings settings;
  settings.emissionRate = 0;
  settings.bursts = {{0, 6}};
  // Ten seconds outlasts the whole test, so particle counts change through bursts, emit and
  // clearing, not through age.
  settings.lifetime = {10, 10};
  GameObject *rain = nullptr, *child = nullptr;
  load([&](Scene& s) {
    rain = &s.createObject("Camera_Rain");
    // Switched off before the child is added, so nothing under it can start during the load.
    rain->setActive(false);
    child = &s.createObject("Drops", &rain->transform());
    child->transform().setPosition({0, 0, 10});
    ParticleSettings quiet = settings;
    quiet.playOnAwake = false;
    child->addComponent<ParticleSystem>(quiet);
  });
  ParticleSystem& drops = *child->getComponent<ParticleSystem>();
  frame();
  EXPECT_FALSE(drops.isPlaying());

  rain->setActive(true);
  // The object is already active, so the new system starts at once. The child was set not to play
  // on awake and stays idle until play() on the parent reaches it.
  rain->addComponent<ParticleSystem>(settings);  // plays on awake
  ParticleSystem& parent = *rain->getComponent<ParticleSystem>();
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(drops.isPlaying());
  parent.play();  // with children
  EXPECT_TRUE(drops.isPlaying());
  // Six from the parent's burst and six from the child's.
  EXPECT_EQ(frame().draws.billboards.size(), 12u);
  drops.settings().look = ParticleLook::Coin;
  drops.emit(1);
  int coins = 0;
  for (const Billboard& b : frame().draws.billboards) coins += b.look == static_cast<float>(ParticleLook::Coin);
  // The child's six older particles plus the one just emitted: the look is taken from the settings
  // when drawing, so it changes particles already in flight.
  EXPECT_EQ(coins, 7) << "each billboard says how its system draws it";

  world.time().timeScale = 0;
  const float before = drops.sim().cycleTime();
  frame();
  EXPECT_EQ(drops.sim().cycleTime(), before) << "paused time stops particles";
  world.time().timeScale = 1;

  rain->setActive(false);
  // Only the parent was switched off, yet the child stops and loses its particles too.
  EXPECT_FALSE(drops.isPlaying());
  EXPECT_EQ(drops.particleCount(), 0);
  EXPECT_TRUE(frame().draws.billboards.empty());
}

TEST_F(RenderComponents, TrailsFollowTheirObjectOnlyWhileEnabled) {
  GameObject* flyer = nullptr;
  load([&](Scene& s) {
    flyer = &s.createObject("Flyer");
    TrailSettings t;
    t.time = 5;
    flyer->addComponent<TrailRenderer>(t);
  });
  TrailRenderer& trail = *flyer->getComponent<TrailRenderer>();
  for (int i = 0; i < 20; ++i) {
    // Moves from z = 5 to 5 + 19 * 0.5 = 14.5, the last point expected below.
    flyer->transform().setPosition({0, 0, 5 + i * 0.5f});
    frame();
  }
  EXPECT_FALSE(frame().draws.geometryDraws.empty());
  EXPECT_NEAR(trail.sim().points().back().position.z, 14.5f, 1e-4f);

  trail.setEnabled(false);
  flyer->transform().setPosition({0, 0, 40});
  // Trail points last 5 s and well under a second has passed, so the trail is missing because it
  // is disabled, not because it has aged away.
  EXPECT_TRUE(frame().draws.geometryDraws.empty());
  EXPECT_NEAR(trail.sim().points().back().position.z, 14.5f, 1e-4f) << "no recording while off";
}

TEST_F(RenderComponents, TubesDrawTheirPointsInTheirMaterialsColour) {
  TubeRenderer* rope = nullptr;
  load([&](Scene& s) {
    rope = &s.createObject("ManRope3").addComponent<TubeRenderer>(kRed);
  });
  EXPECT_TRUE(frame().draws.geometryDraws.empty()) << "no points yet";
  rope->setPoints({{0, 0, 10}, {0, 1, 10}, {0, 2, 11}});
  // Fetched as the base Renderer: the colour is set through the material, the same way as for a
  // mesh.
  rope->gameObject().getComponent<Renderer>()->material().color = kGreen;
  const Frame& f = frame();
  ASSERT_EQ(f.draws.geometryDraws.size(), 1u);
  EXPECT_EQ(f.draws.geometryDraws[0].shading, Shading::Lit);
  // The tube's colour is written into its vertices, so the material's new colour has to show up
  // there.
  EXPECT_EQ(f.draws.geometry.vertices[0].color, kGreen);
}

}  // namespace
}  // namespace cf::render
