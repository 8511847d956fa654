// The engine put together: a world with every platform service registered in
// frame order. The app and the tests make one of these; the game reaches the
// services through its behaviours' world().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/sdk/sdk.h"
#include "platform/store/store.h"

namespace cf::runtime {

struct EngineSettings {
  std::uint64_t seed = 1;
  // Empty path: an in-memory store (tests). The app passes the real file.
  std::filesystem::path storePath;
  std::filesystem::path eventsPath;  // empty: no events log
  std::string cohort;
  bool headless = true;
  int screenWidth = 540, screenHeight = 960;
  std::vector<input::TimedPointerEvent> script;  // timed pointer events to play
  std::vector<input::TimedKeyEvent> scriptKeys;  // and typing for the UI's text fields
  // The sound device; null gives a silent one (headless).
  std::function<std::unique_ptr<audio::AudioDevice>()> openAudioDevice;
};

class Engine {
 public:
  explicit Engine(const EngineSettings& settings);
  ~Engine();
  Engine(const Engine&) = delete;

  World& world() { return world_; }
  input::Input& input() { return *input_; }
  store::Store& store() { return *store_; }
  sdk::Sdk& sdk() { return *sdk_; }
  haptics::Haptics& haptics() { return *haptics_; }

  // One frame of `realDeltaSeconds`.
  void frame(float realDeltaSeconds) { world_.frame(realDeltaSeconds); }
  // Window minimised or focus lost: write everything out now.
  void suspend();
  // The process is about to end without destroying the engine: the progress
  // store and the events log are written out and closed.
  void closeForExit();

 private:
  // A scripted keyboard event, for the text field being edited.
  void typeIntoUi(const input::TimedKeyEvent& e);

  World world_;
  input::Input* input_ = nullptr;
  store::Store* store_ = nullptr;
  sdk::Sdk* sdk_ = nullptr;
  haptics::Haptics* haptics_ = nullptr;
};

}  // namespace cf::runtime
