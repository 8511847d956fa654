// The main canvas drawn over the launch site in a real window (Xvfb under
// CTest): the start HUD with the store, and the result of a landing. Writes
// the pictures beside the test for people to look at, and checks that the
// panels show where the layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/runtime/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/canvas_main.h"
#include "scenes/launch_site.h"
#include "ui/panel_intro.h"
#include "world/landing_value.h"

namespace cf {
namespace {

// One pixel's colour, 0 to 255 per channel. light() weighs green most, as the eye does: pure green
// gives 255 * 6 / 10 = 153, pure red 76 and white 255.
struct Rgb {
  int r, g, b;
  int light() const { return (r * 3 + g * 6 + b) / 10; }
};

// Draws the real canvas over the launch site and samples the picture. A test changes objects
// through find() and show(), steps with render(), then reads colours with at() at points from
// inside(). Members are destroyed in reverse order, so the canvas references go first, then the
// engine, then the window.
class CanvasWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    render::WindowSettings ws;
    ws.vsync = false;
    window_ = render::Window::open(ws, error);
    if (!window_) {
      // Without a display the tests skip, unless CF_REQUIRE_DISPLAY is set, which turns that into
      // a failure. Both macros return from SetUp and keep the test body from running, so the tests
      // can use window_ unchecked.
      if (std::getenv("CF_REQUIRE_DISPLAY")) FAIL() << error;
      GTEST_SKIP() << error;
    }
    runtime::EngineSettings es;
    es.headless = false;
    engine_ = std::make_unique<runtime::Engine>(es);
    // Written before the scene loads, so the canvas is built with this progress in place.
    engine_->store().setInt("shouldHideUI", 1);
    engine_->store().setInt("money", 1234);
    engine_->world().loadSceneNow([this](Scene& s) {
      scenes::WorldLook look = scenes::buildWorld(s);
      auto& settings = s.world().service<render::RenderSettings>();
      settings.skybox = look.normalsky;
      settings.fog = true;
      settings.fogColor = look.normalFog;
      GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<render::Camera>();
      cam.transform().setPosition({0, -25, -45});
      cam.transform().setEulerAngles({12, 0, 0});
      s.createObject("Directional Light").addComponent<render::Light>();
      s.find("Directional Light")->transform().setEulerAngles({50, -30, 0});
      GameObject& manager = s.createObject("GameManager");
      canvas_ = scenes::buildCanvasMain(s, manager);
    });
    canvas_.storePanel2->setActive(false);  // the game keeps one store layout
  }

  // Advances the game by a fixed 1/60 s per frame however long drawing takes, so a frame count
  // stands for a game time. Just the last frame is read back, after drawing and before it is
  // presented. The result is empty for zero frames, which is why callers check it before sampling.
  std::vector<uint8_t> render(int frames) {
    render::RenderSystem& rs = engine_->world().service<render::RenderSystem>();
    std::vector<uint8_t> pixels;
    for (int i = 0; i < frames; ++i) {
      window_->poll(engine_->input());
      engine_->frame(1.0f / 60);
      window_->draw(rs.frame(), rs.textures());
      if (i + 1 == frames) pixels = window_->readPixels();
      window_->present();
    }
    return pixels;
  }

  // Writes into the current directory and overwrites the picture of an earlier run. A failed write
  // fails the test but does not stop it.
  void save(const std::vector<uint8_t>& pixels, const char* name) {
    const glm::ivec2 size = window_->pixelSize();
    std::string error;
    EXPECT_TRUE(render::writePng((std::filesystem::current_path() / name).string(), size.x, size.y, pixels, error))
        << error;
  }

  // Clamps the point so that one off the window reads the nearest edge pixel. A pixel takes four
  // bytes and the alpha is dropped: in a 540-wide picture, (10, 2) starts at byte (2 * 540 + 10) *
  // 4 = 4360. Rows are not flipped, so they run in the same direction as the screen corners.
  Rgb at(const std::vector<uint8_t>& pixels, Vec2 p) const {
    const glm::ivec2 size = window_->pixelSize();
    const int x = std::clamp(static_cast<int>(p.x), 0, size.x - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, size.y - 1);
    const uint8_t* px = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
    return {px[0], px[1], px[2]};
  }

  // The path must exist, since the result is dereferenced unchecked.
  GameObject& find(std::string_view path) { return canvas_.canvas->transform().find(path)->gameObject(); }
  // Switches on the named object but not its parents, so a hidden panel needs its own call before
  // its children can appear. The text goes to the first Text found on the object or below it.
  void show(std::string_view path, const char* text = nullptr) {
    GameObject& o = find(path);
    o.setActive(true);
    if (text) o.getComponentInChildren<ui::Text>(true)->setText(text);
  }
  // A point inside an object's rectangle, at fractions `t` from its bottom-left (pixels).
  static Vec2 inside(GameObject& o, Vec2 t) {
    // Corners 0 and 2 are opposite, so {0, 0} gives the bottom-left, {0.5, 0.5} the centre and {1,
    // 1} the top-right.
    const auto c = ui::rectOf(o).screenCorners();
    return c[0] + (c[2] - c[0]) * t;
  }

  std::unique_ptr<render::Window> window_;
  std::unique_ptr<runtime::Engine> engine_;
  scenes::CanvasMain canvas_;
};

TEST_F(CanvasWindow, StartHudShowsTheCountersAndTheStoreOverTheScene) {
  const std::vector<uint8_t> pixels = render(4);
  ASSERT_FALSE(pixels.empty());
  save(pixels, "canvas_hud.png");
  // The settings button in its green, a buy button's white face, a pip.
  const Rgb settings = at(pixels, inside(find("Settings"), {0.15f, 0.15f}));
  EXPECT_LT(settings.r, 40);
  EXPECT_GT(settings.g, 170);
  GameObject& face = canvas_.storePanel->transform().child(0)->find("Button/Face")->gameObject();
  const Rgb white = at(pixels, inside(face, {0.1f, 0.5f}));
  // Out of a maximum of 765, so the three channels together may fall short of white by less than
  // 65.
  EXPECT_GT(white.r + white.g + white.b, 700);
  // The money counter's coin is gold on its dark pill.
  const Rgb coin = at(pixels, inside(find("TotalMoney/Image"), {0.5f, 0.8f}));
  EXPECT_GT(coin.r, 200);
  // The gap between red and blue tells gold from white or grey, which would also pass the test on
  // red.
  EXPECT_GT(coin.r - coin.b, 120);
}

TEST_F(CanvasWindow, LandingResultShowsGradeRewardAndContinue) {
  render(2);
  canvas_.storePanel->setActive(false);
  find("LevelText").setActive(false);
  show("distpanel");
  show("distpanel/dist", "437 ft");
  find("distpanel/dist").transform().setLocalScale(Vec3(1));
  show("distpanel/highscore");
  show("distpanel/travelmoney/Text", "437");
  show("distpanel2");
  show("distpanel2/dist", "8/10");
  show("distpanel2/landingplus", "+300");
  find("distpanel2/crown").getComponent<ui::Image>()->setColor(Color(212 / 255.0f, 175 / 255.0f, 55 / 255.0f, 1));
  // The sample figures agree with each other: 437 + 300 = 737, and a bonus of 737 more makes
  // 1,474.
  show("distpanel2/Button/TotalWon", "1,474");
  find("distpanel2/Button").getComponent<ui::Button>()->setInteractable(true);  // as the reward does
  find("distpanel2/Button/bonuscoins").getComponent<ui::Text>()->setEnabled(true);
  show("distpanel2/Button/bonusstore", "+737");
  show("TryAgain1", "Continue");
  show("EnhancedUI");
  // The result panel waits a moment, then grows in (the landing shows first).
  const auto* intro = find("distpanel2").getComponent<game::PanelIntro>();
  ASSERT_NE(intro, nullptr);
  // Three frames are 0.05 s, which has to fall within the panel's wait.
  const std::vector<uint8_t> early = render(3);
  ASSERT_FALSE(early.empty());
  const Rgb under = at(early, inside(find("distpanel2"), {0.03f, 0.5f}));
  EXPECT_GT(under.r + under.g + under.b, 250) << "the scene still shows where the panel will be";
  // The length follows the intro's own timings, so changing them does not break the test. The cast
  // drops a part frame and the 5 extra frames cover it: 0.5 s would give 30 + 5 = 35.
  const std::vector<uint8_t> pixels = render(static_cast<int>((intro->waitSeconds + intro->growSeconds) * 60) + 5);
  ASSERT_FALSE(pixels.empty());
  save(pixels, "canvas_result.png");
  const Rgb next = at(pixels, inside(find("TryAgain1"), {0.06f, 0.5f}));
  EXPECT_GT(next.g, next.r + 60) << "continue button is green";
  const Rgb collect = at(pixels, inside(find("distpanel2/Button"), {0.04f, 0.5f}));
  EXPECT_GT(collect.r + collect.g + collect.b, 650) << "collect button is white";
  // The same point as in the early picture, with the same limit of 250: brighter before and darker
  // now, so the darkness comes from the panel and not from the scene.
  const Rgb panel = at(pixels, inside(find("distpanel2"), {0.03f, 0.5f}));
  EXPECT_LT(panel.r + panel.g + panel.b, 250) << "result panel is dark";
}

TEST_F(CanvasWindow, TheGradeBadgeReadsOnTheDarkPanelAtEveryGrade) {
  render(2);
  canvas_.storePanel->setActive(false);
  show("distpanel2");
  show("distpanel2/dist", "3/10");
  auto* intro = find("distpanel2").getComponent<game::PanelIntro>();
  // Enough for the intro on the first pass of the loop. Later passes change just the badge, so
  // they need two frames.
  int frames = static_cast<int>((intro->waitSeconds + intro->growSeconds) * 60) + 5;  // grown in, then it stays
  GameObject& crown = find("distpanel2/crown");
  // Bronze, silver, gold and the top grade with its glow.
  for (int grade : {3, 6, 9, 10}) {
    crown.getComponent<ui::Image>()->setColor(game::landing::badgeColor(grade));
    // The glow is an image in the badge's first child, switched apart from the badge colour.
    crown.transform().child(0)->gameObject().getComponent<ui::Image>()->setEnabled(game::landing::badgeGlows(grade));
    const std::vector<uint8_t> pixels = render(frames);
    frames = 2;
    ASSERT_FALSE(pixels.empty());
    save(pixels, ("canvas_badge_" + std::to_string(grade) + ".png").c_str());
    // Brightness is compared instead of colour, so the same limits serve bronze, silver and gold.
    const int panel = at(pixels, inside(find("distpanel2"), {0.03f, 0.5f})).light();
    const int rim = at(pixels, inside(crown, {0.5f, 0.965f})).light();
    const int face = at(pixels, inside(crown, {0.2f, 0.8f})).light();  // between two points of the star
    const int star = at(pixels, inside(crown, {0.5f, 0.5f})).light();
    EXPECT_GT(rim, 200) << "grade " << grade << ": a light rim";
    // Measured against the panel in the same picture: with a panel at 40, the face must reach at
    // least 131.
    EXPECT_GT(face - panel, 90) << "grade " << grade << ": the face stands off the panel";
    EXPECT_GT(face - star, 90) << "grade " << grade << ": the star reads on the face";
  }
}

}  // namespace
}  // namespace cf
