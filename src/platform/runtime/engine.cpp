/*
 * Builds the world and its services in one constructor, in the order they take part in a frame,
 * and keeps plain pointers to the ones the accessors hand out. The world owns the services, so
 * those pointers are good for as long as world_ lives. Scripted typing comes back into the engine
 * through a callback and goes on to the UI.
 */
#include "platform/runtime/engine.h"

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/clip_library.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/render/rope_drawing.h"
#include "platform/anim/animation_system.h"
#include "platform/ui/ui_system.h"
#include "platform/tween/tweens.h"

namespace cf::runtime {

namespace {

// Runs per-frame work of services that are not systems themselves.
class FrameHooks : public System {
 public:
  FrameHooks(World& world, store::Store& store, sdk::Sdk& sdk) : world_(world), store_(store), sdk_(sdk) {}
  // Reads the unscaled delta from the world clock instead of the argument, so the SDK is not tied
  // to the game's time scale.
  void update(float) override { sdk_.update(world_.time().unscaledDeltaTime); }
  void endFrame() override { store_.endFrame(); }

 private:
  World& world_;
  store::Store& store_;
  sdk::Sdk& sdk_;
};

}  // namespace

Engine::Engine(const EngineSettings& s) : world_(s.seed) {
  // Services join the frame in the order they are added: input first.
  auto input = std::make_unique<input::Input>(s.screenWidth, s.screenHeight);
  // Taken before the move below, which leaves `input` null.
  input_ = input.get();
  // The player joins the frame ahead of Input but needs a reference to it, so the object is made
  // first and added after. Both callbacks capture this, so the engine must stay at one address.
  if (!s.script.empty() || !s.scriptKeys.empty())
    world_.emplaceService<input::InputScriptPlayer>(
        *input_, s.script, [this] { return double(world_.time().unscaledTime); }, s.scriptKeys,
        [this](const input::TimedKeyEvent& e) { typeIntoUi(e); });
  world_.addService(std::move(input));
  store_ = &world_.addService(std::make_unique<store::Store>(s.storePath.empty() ? store::Store::inMemory()
                                                                                 : store::Store::open(s.storePath)));
  sdk::SdkSettings sdkSettings;
  sdkSettings.cohort = s.cohort;
  sdkSettings.eventsLog = s.eventsPath;
  sdk_ = &world_.emplaceService<sdk::Sdk>(sdkSettings);
  haptics_ = &world_.emplaceService<haptics::Haptics>();
  world_.emplaceService<tween::Tweens>(world_.time());
  physics::WorldSettings physicsSettings;
  // Headless turns off this and frame building further down, while the render service is still
  // installed.
  physicsSettings.stepLookOnlyRopes = !s.headless;
  physics::PhysicsSystem::install(world_, physicsSettings);
  world_.emplaceService<nav::NavSystem>();
  auto device = s.openAudioDevice ? s.openAudioDevice() : nullptr;
  world_.emplaceService<audio::AudioService>(
      world_.time(), std::make_unique<audio::AudioEngine>(std::move(device), audio::ClipLibrary::gameSounds()));
  render::RenderOptions renderOptions;
  renderOptions.buildFrames = !s.headless;
  render::install(world_, renderOptions);
  render::installRopeDrawing(world_);
  anim::AnimationSystem::install(world_);
  ui::install(world_);
  // Joins last, behind the services above; the store and SDK it refers to must exist by now.
  world_.emplaceService<FrameHooks>(world_, *store_, *sdk_);
}

// Runs before world_ is destroyed, so store_ still points to a live store.
Engine::~Engine() { store_->flush(); }

// Text wins over a key: an event with both only inserts its text. A key name must match the table
// exactly, lower case included, or nothing happens.
void Engine::typeIntoUi(const input::TimedKeyEvent& e) {
  // Looked up at each event because the UI is installed after the player that calls this.
  auto* ui = world_.tryService<ui::UiSystem>();
  if (!ui) return;
  if (!e.text.empty()) return ui->pushText(e.text);
  static const std::pair<std::string_view, ui::EditKey> kKeys[] = {
      {"enter", ui::EditKey::Enter}, {"escape", ui::EditKey::Escape}, {"backspace", ui::EditKey::Backspace},
      {"delete", ui::EditKey::Delete}, {"left", ui::EditKey::Left}, {"right", ui::EditKey::Right},
      {"home", ui::EditKey::Home}, {"end", ui::EditKey::End}};
  for (const auto& [name, key] : kKeys)
    if (name == e.key) return ui->pushKey(key);
}

void Engine::suspend() { store_->suspend(); }

// SDK calls made after this still run, but their events are dropped by the closed log.
void Engine::closeForExit() {
  store_->close();
  sdk_->closeEventsLog();
}

}  // namespace cf::runtime
