// The game scene in a headless engine with an in-memory store, a fixed seed
// and 60 frames per second, for tests that play parts of an attempt.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/engine.h"
#include "scenes/scenes.h"

namespace cf::test {

struct GameOptions {
  std::string cohort;
  bool cmPanel = false;
  std::uint64_t seed = 7;
};

class GameFixture {
 public:
  explicit GameFixture(const GameOptions& o = {}) : options_(o) {
    events_ = std::filesystem::temp_directory_path() /
              ("cf_events_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".jsonl");
    std::filesystem::remove(events_);
    runtime::EngineSettings s;
    s.seed = o.seed;
    s.cohort = o.cohort;
    s.eventsPath = events_;
    engine_ = std::make_unique<runtime::Engine>(s);
    scenes::registerScenes(engine_->world(), {o.cmPanel});
  }
  ~GameFixture() {
    engine_.reset();
    std::filesystem::remove(events_);
  }

  runtime::Engine& engine() { return *engine_; }
  World& world() { return engine_->world(); }
  Scene& scene() { return engine_->world().scene(); }
  store::Store& store() { return engine_->store(); }

  void loadGame() { world().loadSceneNow(1); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  // A tap on the launch area at a screen point (pixels, bottom left origin).
  void tap(Vec2 at = {270, 400}) {
    engine_->input().push({input::PointerAction::Press, at});
    frames(2);
    engine_->input().push({input::PointerAction::Release, at});
    frames(2);
  }
  GameObject& object(std::string_view name) {
    GameObject* o = scene().find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
  }
  std::string events() const {
    std::ifstream in(events_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int countEvents(std::string_view needle) const {
    const std::string all = events();
    int n = 0;
    for (auto pos = all.find(needle); pos != std::string::npos; pos = all.find(needle, pos + 1)) ++n;
    return n;
  }

 private:
  GameOptions options_;
  std::filesystem::path events_;
  std::unique_ptr<runtime::Engine> engine_;
};

}  // namespace cf::test
