// CPU cost of the UI per frame on a HUD the size of the game's main canvas:
// a store panel of six items (button, price, 18 pips, badge), 30 labels and a
// progress slider, about 170 objects. Screen 540 x 960.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/layer2d.h"
#include "platform/render/texture_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"

namespace cf::ui {
namespace {

GameObject& place(GameObject& parent, const char* name, Vec2 at, Vec2 size) {
  GameObject& o = parent.scene().createObject(name, &parent.transform());
  RectTransform& r = rectOf(o);
  r.setSizeDelta(size);
  r.setAnchoredPosition(at);
  return o;
}

struct Hud {
  World world;
  input::Input* input;
  UiSystem* ui;
  Text* distance = nullptr;
  render::Layer2D layer;
  render::TextureStore textures;

  Hud() {
    input = &world.emplaceService<input::Input>(540, 960);
    ui = &install(world);
    world.loadSceneNow([this](Scene& s) {
      GameObject& c = s.createObject("CanvasMain");
      c.addComponent<Canvas>();
      GameObject& store = place(c, "StorePanel", {0, -500}, {1000, 700});
      for (int i = 0; i < 6; ++i) {
        GameObject& item = place(store, "item", {(i % 3 - 1) * 320.0f, (i / 3) * 320.0f - 160}, {300, 300});
        item.addComponent<Image>(Color(1, 0.5f, 0, 1), SpriteKind::Rounded);
        GameObject& button = place(item, "Button", {0, -100}, {260, 90});
        button.addComponent<Image>(Color::white(), SpriteKind::Rounded);
        button.addComponent<Button>();
        place(button, "Text", {0, 0}, {260, 90}).addComponent<Text>(std::to_string(100 * (i + 3)), 48);
        GameObject& filler = place(item, "Filler", {0, 40}, {270, 30});
        for (int p = 0; p < 18; ++p) place(filler, "pip", {p * 15.0f - 128, 0}, {12, 30}).addComponent<Image>();
        place(item, "noti", {130, 130}, {40, 40}).addComponent<Image>(Color(1, 0, 0, 1), SpriteKind::Circle);
      }
      for (int i = 0; i < 30; ++i)
        place(c, "label", {0, 900.0f - i * 40}, {900, 40}).addComponent<Text>("Label number " + std::to_string(i), 30);
      distance = &place(c, "dist", {0, 600}, {600, 120}).addComponent<Text>("0 ft", 90);
      GameObject& bar = place(c, "MainSlider", {0, 800}, {800, 50});
      bar.addComponent<Image>();
      auto& slider = bar.addComponent<Slider>();
      GameObject& fill = place(bar, "Fill", {0, 0}, {0, 0});
      fill.addComponent<Image>(Color(0, 1, 0, 1));
      slider.fillRect = Ref<RectTransform>(fill.getComponent<RectTransform>());
      slider.setMaxValue(500);
    });
    world.frame(1.0f / 60);
    draw();  // glyphs go into the atlas once
  }
  void draw() {
    layer.clear();
    ui->draw(layer, textures);
  }
};

// Layout and painting with nothing changing: the steady state of a menu.
void BM_UiDrawStillHud(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) hud.draw();
  state.counters["quads"] = static_cast<double>(hud.layer.quads().size());
}
BENCHMARK(BM_UiDrawStillHud)->Unit(benchmark::kMicrosecond);

// The distance label changes every frame, as it does in flight.
void BM_UiDrawHudWithCountingLabel(benchmark::State& state) {
  Hud hud;
  int feet = 0;
  for (auto _ : state) {
    hud.distance->setText(std::to_string(++feet % 2000) + " ft");
    hud.draw();
  }
}
BENCHMARK(BM_UiDrawHudWithCountingLabel)->Unit(benchmark::kMicrosecond);

// A whole frame of the world with a press and release alternating: layout,
// raycast over every graphic and event dispatch (no painting).
void BM_UiFrameWithPointer(benchmark::State& state) {
  Hud hud;
  bool down = false;
  for (auto _ : state) {
    down = !down;
    hud.input->push({down ? input::PointerAction::Press : input::PointerAction::Release, {270, 300}, 0});
    hud.world.frame(1.0f / 60);
  }
}
BENCHMARK(BM_UiFrameWithPointer)->Unit(benchmark::kMicrosecond);

// Laying out a wrapped paragraph of about 300 characters from scratch.
void BM_TextLayoutParagraph(benchmark::State& state) {
  Fonts fonts;
  const FontFace& face = fonts.face(FontStyle::Regular);
  std::string text;
  while (text.size() < 300) text += "Minions take hold of the hero's hands and of each other. ";
  TextStyle style;
  style.fontSize = 40;
  for (auto _ : state) benchmark::DoNotOptimize(layoutText(face, text, style, {900, 0}));
}
BENCHMARK(BM_TextLayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cf::ui
