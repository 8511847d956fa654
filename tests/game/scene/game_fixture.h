// The game scene in a headless engine with an in-memory store, a fixed seed
// and 60 frames per second, for tests that play parts of an attempt.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
  // The events log, one parsed JSON object per line.
  std::vector<nlohmann::json> events() const {
    std::ifstream in(events_);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Events that carry every field of `fields` with the same value, e.g.
  // countEvents({{"event", "game_finished"}, {"completed", true}}).
  int countEvents(const nlohmann::json& fields) const {
    int n = 0;
    for (const nlohmann::json& e : events()) {
      bool all = true;
      for (const auto& [key, value] : fields.items()) all = all && e.contains(key) && e[key] == value;
      n += all;
    }
    return n;
  }

 private:
  GameOptions options_;
  std::filesystem::path events_;
  std::unique_ptr<runtime::Engine> engine_;
};

}  // namespace cf::test
