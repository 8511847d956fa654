// Three characters side by side in a real window (Xvfb under CTest): a
// walking minion, the hero hanging from his ring and a swimming minion. The
// picture is kept as anim_characters.png; the checks sample it where the
// camera projects each figure's head and hands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "scenes/humanoid_builder.h"

namespace cf::scenes {
namespace {

using anim::Bone;

struct Rgb {
  int r, g, b;
};

class CharactersScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    render::WindowSettings settings;
    settings.vsync = false;
    window_ = render::Window::open(settings, error);
    if (!window_) {
      if (std::getenv("CF_REQUIRE_DISPLAY")) FAIL() << error;
      GTEST_SKIP() << error;
    }
    input_ = &world_.emplaceService<input::Input>();
    physics::PhysicsSystem::install(world_);
    anim::AnimationSystem::install(world_);
    system_ = &render::install(world_);
    world_.loadSceneNow([this](Scene& s) { build(s); });
  }

  void build(Scene& s) {
    render::RenderSettings& look = world_.service<render::RenderSettings>();
    look.skybox = render::makeSkyMaterial({{0.25f, 0.5f, 0.9f, 1}, {0.8f, 0.88f, 0.96f, 1}, {0.6f, 0.65f, 0.7f, 1}, 1});
    look.ambientLight = Color(0.4f, 0.42f, 0.48f, 1);

    GameObject& camera = s.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({0, 2.4f, 7.6f});
    camera.transform().setEulerAngles({11, 180, 0});  // looking back along -z at the figures
    camera.addComponent<render::Camera>().fieldOfView = 45;
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({45, 160, 0});
    sun.addComponent<render::Light>().intensity = 0.9f;

    GameObject& ground = s.createObject("Ground");
    ground.transform().setLocalScale(Vec3(3, 1, 3));
    ground.addComponent<render::MeshRenderer>(render::Primitive::Plane, Color(0.4f, 0.62f, 0.35f, 1));

    // Left of the picture (+x, the camera looks back): the walking minion,
    // seen from the side like the swimmer, both heading left.
    GameObject& walker = s.createObject("MinionWalking");
    walker.transform().setPosition({1.05f, 0, 0});
    walker.transform().setEulerAngles({0, 90, 0});
    walker_ = buildMinion(walker);
    walker_.body.animator->setFloat("Forward", 0.5f);

    // Middle: the hero hanging below his ring.
    GameObject& man = s.createObject("ManRag2");
    man.transform().setPosition({0, 0.55f, -0.3f});
    hero_ = buildHero(man);
    ring_ = &s.createObject("PolyTorus");
    ring_->addComponent<render::MeshRenderer>(render::Primitive::Torus, Color(1, 1, 1, 1));

    // Right: the swimming figure at the water line, the rag-doll body hidden.
    GameObject& swimmer = s.createObject("MinionSwimming");
    swimmer.transform().setPosition({-1.05f, 0, 0.3f});
    swimmer.transform().setEulerAngles({0, 90, 0});
    swimmer_ = buildMinion(swimmer);
    swimmer_.body.skin->getComponent<render::MeshRenderer>()->setEnabled(false);
    swimmer_.swimming.animator->setEnabled(true);
    swimmer_.swimming.skin->getComponent<render::MeshRenderer>()->setEnabled(true);
    swimmer_.swimming.skin->getComponent<render::MeshRenderer>()->material().color = Color(0.95f, 0.55f, 0.2f, 1);
    GameObject& water = s.createObject("Water");
    const float waterLine = swimmer_.body.hips()->position().y;
    water.transform().setPosition({-1.45f, waterLine * 0.5f, 0.3f});
    water.transform().setLocalScale(Vec3(2, waterLine, 1.6f));
    water.addComponent<render::MeshRenderer>(render::Primitive::Box, Color(0.15f, 0.45f, 0.8f, 0.8f));
  }

  std::vector<uint8_t> renderFrames(int frames) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < frames; ++i) {
      window_->poll(*input_);
      world_.frame(1.0f / 60);
      // The ring follows the hands, as the rope would hold it.
      const Vec3 grip = (hero_.leftHand()->position() + hero_.rightHand()->position()) * 0.5f;
      ring_->transform().setPosition(grip + Vec3(0, 0.06f, 0));
      ring_->transform().setEulerAngles({90, 0, 0});
      window_->draw(system_->frame(), system_->textures());
      if (i + 1 == frames) pixels = window_->readPixels();
      window_->present();
    }
    return pixels;
  }

  Rgb at(const std::vector<uint8_t>& pixels, const Vec3& world) const {
    const Vec3 s = render::Camera::main(world_.scene())->worldToScreenPoint(world);
    const glm::ivec2 size = window_->pixelSize();
    const int x = std::clamp(static_cast<int>(s.x), 0, size.x - 1);
    const int y = std::clamp(static_cast<int>(s.y), 0, size.y - 1);
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
    return {px[0], px[1], px[2]};
  }

  World world_{11};
  input::Input* input_ = nullptr;
  render::RenderSystem* system_ = nullptr;
  std::unique_ptr<render::Window> window_;
  MinionBody walker_, swimmer_;
  Humanoid hero_;
  GameObject* ring_ = nullptr;
};

bool yellowish(Rgb c) { return c.r > 120 && c.g > 80 && c.b < c.r - 50; }
bool orange(Rgb c) { return c.r > 120 && c.g < c.r - 30 && c.b < c.g; }
bool teal(Rgb c) { return c.g > c.r + 30 && c.b > c.r + 30; }

TEST_F(CharactersScreenshot, WalkingMinionHangingHeroAndSwimmingMinionSideBySide) {
  const std::vector<uint8_t> pixels = renderFrames(45);
  ASSERT_FALSE(pixels.empty());
  const glm::ivec2 size = window_->pixelSize();
  std::string error;
  const auto png = std::filesystem::current_path() / "anim_characters.png";
  EXPECT_TRUE(render::writePng(png.string(), size.x, size.y, pixels, error)) << error;

  auto headCentre = [](const Humanoid& h, float radius) { return h.head()->transformPoint({0, radius * 1.1f, 0}); };
  EXPECT_TRUE(yellowish(at(pixels, headCentre(walker_.body, 0.2f))));
  EXPECT_TRUE(teal(at(pixels, headCentre(hero_, 0.12f))));
  EXPECT_TRUE(orange(at(pixels, headCentre(swimmer_.swimming, 0.2f))));

  // The hero hangs: hands above the head; the walker's arms hang at its sides.
  EXPECT_GT(hero_.leftHand()->position().y, hero_.head()->position().y + 0.2f);
  EXPECT_TRUE(teal(at(pixels, hero_.leftHand()->transformPoint({-0.05f, 0, 0}))));
  EXPECT_LT(walker_.body.leftHand()->position().y, walker_.body.hips()->position().y + 0.1f);
  // The swimmer lies forward in the water with its head up out of it.
  EXPECT_GT(swimmer_.swimming.head()->position().y, swimmer_.body.hips()->position().y);
  const Vec3 ahead = swimmer_.body.root->transform().forward();
  EXPECT_GT(glm::dot(swimmer_.swimming.head()->position() - swimmer_.swimming.hips()->position(), ahead), 0.2f);
}

}  // namespace
}  // namespace cf::scenes
