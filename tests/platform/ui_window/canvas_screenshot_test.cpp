// A label and a button on the canvas over the lit box in fog under the sky:
// the picture shows the scene and the canvas' ink where the layout puts it.
#include <filesystem>

#include "platform/render/png_writer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "window_fixture.h"

namespace cf::render::testing {
namespace {

class CanvasScreenshot : public WindowScreenshot {
 protected:
  // A canvas with a white panel holding a black label, and a red button.
  void buildCanvas(const std::string& caption) {
    ui::install(world_);
    Scene& s = world_.scene();
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    GameObject& panel = s.createObject("Panel", &canvas.transform());
    auto& panelRect = ui::rectOf(panel);
    panelRect.setAnchors({0.5f, 0.85f}, {0.5f, 0.85f});
    panelRect.setSizeDelta({800, 220});
    panel.addComponent<ui::Image>(Color::white(), ui::SpriteKind::Solid);
    GameObject& label = s.createObject("Label", &panel.transform());
    auto& labelRect = ui::rectOf(label);
    labelRect.setAnchors({0, 0}, {1, 1});
    labelRect.setSizeDelta({0, 0});
    auto& text = label.addComponent<ui::Text>(caption, 140);
    text.setColor(Color::black());
    GameObject& button = s.createObject("Button", &canvas.transform());
    auto& buttonRect = ui::rectOf(button);
    buttonRect.setAnchors({0.5f, 0.12f}, {0.5f, 0.12f});
    buttonRect.setSizeDelta({500, 160});
    button.addComponent<ui::Image>(Color(1, 0, 0, 1), ui::SpriteKind::Solid);
    button.addComponent<ui::Button>();
  }

  // Pixels inside a screen rectangle darker than a threshold (the label's ink).
  int inkIn(const std::vector<uint8_t>& pixels, Vec2 min, Vec2 max) const {
    int ink = 0;
    for (int y = int(min.y); y < int(max.y); ++y)
      for (int x = int(min.x); x < int(max.x); ++x) {
        const Rgb p = at(pixels, Vec2(x, y));
        if (p.r + p.g + p.b < 150) ++ink;
      }
    return ink;
  }

  struct Box {
    Vec2 min, max;
  };
  Box screenBox(const char* name) {
    const auto corners = ui::rectOf(*world_.scene().find(name)).screenCorners();
    Box b{corners[0], corners[0]};
    for (Vec2 c : corners) {
      b.min = glm::min(b.min, c);
      b.max = glm::max(b.max, c);
    }
    return b;
  }
};

TEST_F(CanvasScreenshot, LabelInkAndButtonShowOverTheSceneWhereTheLayoutPutsThem) {
  buildCanvas("HUD 42");
  const std::vector<uint8_t> pixels = renderFrames(3);
  ASSERT_FALSE(pixels.empty());
  const glm::ivec2 size = window_->pixelSize();
  std::string error;
  EXPECT_TRUE(writePng((std::filesystem::current_path() / "ui_canvas.png").string(), size.x, size.y, pixels, error));

  // The label: black ink on its white panel, inside the panel's rectangle only.
  const Box panel = screenBox("Panel");
  const int ink = inkIn(pixels, panel.min, panel.max);
  const float area = (panel.max.x - panel.min.x) * (panel.max.y - panel.min.y);
  EXPECT_GT(ink, area * 0.03f) << "the label's letters";
  EXPECT_LT(ink, area * 0.6f) << "letters, not a black box";
  const Rgb corner = at(pixels, panel.min + Vec2(3, 3));
  EXPECT_GT(corner.r + corner.g + corner.b, 740) << "the panel around the letters is white";

  // The button: its red face at its centre.
  const Box button = screenBox("Button");
  const Rgb face = at(pixels, (button.min + button.max) * 0.5f);
  EXPECT_GT(face.r, 240);
  EXPECT_LT(face.g + face.b, 20);

  // The scene still shows around them: sky at the top, bluer than red.
  const Rgb sky = at(pixels, Vec2(size.x * 0.5f, size.y - 4.0f));
  EXPECT_GT(sky.b, sky.r);
}

TEST_F(CanvasScreenshot, AnEmptyLabelLeavesNoInk) {
  buildCanvas("");
  const std::vector<uint8_t> pixels = renderFrames(3);
  ASSERT_FALSE(pixels.empty());
  const Box panel = screenBox("Panel");
  EXPECT_EQ(inkIn(pixels, panel.min, panel.max), 0);
}

}  // namespace
}  // namespace cf::render::testing
