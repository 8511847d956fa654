// A headless engine with the UI service and a scene holding only the main
// canvas and its manager object (no GameManager: the canvas' bindings to it
// are laid with an empty target). Stepped at 60 frames per second.
#pragma once

#include <functional>
#include <string>

#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/canvas_main.h"

namespace cf::test {

struct CanvasOptions {
  std::string cohort;
  int width = 540, height = 960;
  std::function<void(store::Store&)> prime;  // progress written before the scene loads

  static CanvasOptions inCohort(std::string name) {
    CanvasOptions o;
    o.cohort = std::move(name);
    return o;
  }
  static CanvasOptions onScreen(int width, int height) {
    CanvasOptions o;
    o.width = width;
    o.height = height;
    return o;
  }
  static CanvasOptions primed(std::function<void(store::Store&)> prime) {
    CanvasOptions o;
    o.prime = std::move(prime);
    return o;
  }
};

class CanvasScene {
 public:
  explicit CanvasScene(const CanvasOptions& o = {}) : engine_(settings(o)) {
    ui_ = engine_.world().tryService<ui::UiSystem>();
    if (!ui_) ui_ = &ui::install(engine_.world());
    if (o.prime) o.prime(engine_.store());
    engine_.world().loadSceneNow([this](Scene& s) {
      manager_ = s.createObject("GameManager");
      canvas_ = scenes::buildCanvasMain(s, *manager_);
    });
  }

  World& world() { return engine_.world(); }
  Scene& scene() { return engine_.world().scene(); }
  runtime::Engine& engine() { return engine_; }
  store::Store& store() { return engine_.store(); }
  ui::UiSystem& ui() { return *ui_; }
  GameObject& manager() { return *manager_; }
  const scenes::CanvasMain& canvas() { return canvas_; }

  // An object under "CanvasMain" by path; fails the test when missing.
  GameObject& at(std::string_view path) {
    Transform* t = canvas_.canvas->transform().find(path);
    EXPECT_NE(t, nullptr) << "no " << path << " under CanvasMain";
    if (!t) throw std::runtime_error("missing canvas object");
    return t->gameObject();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(1.0f / 60);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

  // Screen centre of a laid-out object, pixels.
  static Vec2 centreOf(GameObject& o) {
    const auto c = ui::rectOf(o).screenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  // A press and release of the primary pointer at `p`, seen over two frames,
  // and one frame more so that whatever the click opened is laid out.
  void tap(Vec2 p) {
    engine_.input().push({input::PointerAction::Press, p});
    engine_.input().push({input::PointerAction::Release, p});
    frames(3);
  }
  void tap(GameObject& o) { tap(centreOf(o)); }

 private:
  static runtime::EngineSettings settings(const CanvasOptions& o) {
    runtime::EngineSettings s;
    s.cohort = o.cohort;
    s.screenWidth = o.width;
    s.screenHeight = o.height;
    return s;
  }

  runtime::Engine engine_;
  ui::UiSystem* ui_ = nullptr;
  Ref<GameObject> manager_;
  scenes::CanvasMain canvas_;
};

}  // namespace cf::test
