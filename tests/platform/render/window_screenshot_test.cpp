// Renders the reference scene in a real window (Xvfb under CTest) and checks
// sampled pixels against what the scene must look like.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/input/input.h"
#include "platform/render/png_writer.h"
#include "platform/render/window.h"
#include "platform/render/lit_box_scene.h"

namespace cf::render {
namespace {

using testing::LitBoxLook;

struct Rgb {
  int r, g, b;
};

class WindowScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    WindowSettings settings;
    settings.vsync = false;
    window_ = Window::open(settings, error);
    if (!window_) {
      // CTest runs this under Xvfb and demands a display; run by hand, it may skip.
      if (std::getenv("CF_REQUIRE_DISPLAY")) FAIL() << error;
      GTEST_SKIP() << error;
    }
    input_ = &world_.emplaceService<input::Input>();
    system_ = &install(world_);
    world_.loadSceneNow([this](Scene& s) { testing::buildLitBoxScene(s, look_); });
  }

  // Runs frames the way the app does, drawing each; leaves the last one in
  // the back buffer and returns its pixels.
  std::vector<uint8_t> renderFrames(int frames) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < frames; ++i) {
      window_->poll(*input_);
      world_.frame(1.0f / 60);
      if (overlay_) overlay_(system_->overlay());
      window_->draw(system_->frame(), system_->textures());
      if (i + 1 == frames) pixels = window_->readPixels();
      window_->present();
    }
    return pixels;
  }

  Rgb at(const std::vector<uint8_t>& pixels, Vec2 p) const {
    const glm::ivec2 size = window_->pixelSize();
    const int x = std::clamp(static_cast<int>(p.x), 0, size.x - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, size.y - 1);
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
    return {px[0], px[1], px[2]};
  }

  static void expectNear(Rgb got, const Color& want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << what;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << what;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << what;
  }

  Camera& camera() { return *Camera::main(world_.scene()); }

  LitBoxLook look_;
  World world_{7};
  input::Input* input_ = nullptr;
  RenderSystem* system_ = nullptr;
  std::unique_ptr<Window> window_;
  std::function<void(Layer2D&)> overlay_;  // the UI tests draw their canvas here
};

TEST_F(WindowScreenshot, SkyFogPlaneAndLitBoxShowWhereTheCameraPutsThem) {
  const std::vector<uint8_t> pixels = renderFrames(3);
  ASSERT_FALSE(pixels.empty());
  const glm::ivec2 size = window_->pixelSize();
  const CameraView view = camera().view();

  // Keep the picture for people to look at.
  std::string error;
  const auto png = std::filesystem::current_path() / "render_lit_box.png";
  EXPECT_TRUE(writePng(png.string(), size.x, size.y, pixels, error)) << error;

  // 1. Sky: the gradient colour of the ray through each sampled pixel, bluer
  // towards the top.
  const Vec2 top(size.x * 0.5f, size.y - 4.0f);
  const Vec2 lowSky(size.x * 0.5f, size.y * 0.80f);
  for (Vec2 p : {top, lowSky}) {
    const Ray ray = screenPointToRay(view, p);
    ASSERT_GT(ray.direction.y, 0) << "sample must look above the horizon";
    expectNear(at(pixels, p), skyColor(look_.sky, ray.direction), 4, "sky");
  }
  EXPECT_GT(at(pixels, top).b - at(pixels, top).r, at(pixels, lowSky).b - at(pixels, lowSky).r);

  // 2. The plane: near it is its lit colour, far it melts into the fog.
  const Vec3 nearGround(2.5f, 0, -3), farGround(-4, 0, 32);
  for (Vec3 g : {nearGround, farGround}) {
    const Vec3 s = worldToScreen(view, g);
    expectNear(at(pixels, Vec2(s)), testing::expectedSurface(look_, look_.ground, kUp, s.z), 5,
               "ground");
  }
  const Rgb farPx = at(pixels, Vec2(worldToScreen(view, farGround)));
  const Rgb nearPx = at(pixels, Vec2(worldToScreen(view, nearGround)));
  EXPECT_GT(farPx.b, nearPx.b + 60) << "fog tints the far plane";

  // 3. The box's face toward the camera, lit by the sun: its screen point
  // comes from worldToScreen, so this also checks that the picture and the
  // projection agree.
  Transform& box = world_.scene().find("Box")->transform();
  const Vec3 faceCentre = box.transformPoint(Vec3(0, 0.1f, -0.5f));
  const Vec3 s = worldToScreen(view, faceCentre);
  const Color lit = testing::expectedSurface(look_, look_.box, box.transformDirection(-kForward), s.z);
  expectNear(at(pixels, Vec2(s)), lit, 5, "lit face");

  // The top faces the sun more squarely than the front, so it is brighter.
  const Vec3 topCentre = box.transformPoint(Vec3(0.1f, 0.5f, 0));
  const Rgb topPx = at(pixels, Vec2(worldToScreen(view, topCentre)));
  const Rgb frontPx = at(pixels, Vec2(s));
  EXPECT_GT(topPx.r + topPx.g + topPx.b, frontPx.r + frontPx.g + frontPx.b + 60);
}

}  // namespace
}  // namespace cf::render
