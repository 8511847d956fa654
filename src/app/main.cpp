// chainfling: command line, set-up of the engine and the scenes, the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/bot.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "app/startup_report.h"
#include "app/window_loop.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/haptics/sdl_controller_rumble.h"
#include "platform/core/file_output.h"
#include "platform/core/scene_dump.h"
#include "platform/store/store_path.h"
#include "scenes/scenes.h"

namespace {

using namespace cf;

// The files written at exit: their folders are checked before the run.
bool outputPathsUsable(const app::Options& o, std::string& error) {
  for (auto [option, path] : {std::pair{"--dump", &o.dumpPath}, std::pair{"--screenshot", &o.screenshotPath}}) {
    if (path->empty()) continue;
    if (const std::string why = unwritableFileReason(*path); !why.empty()) {
      error = std::string(option) + ": " + why;
      return false;
    }
  }
  return true;
}

// Why a store path can never hold a save (a folder, a device, a path under a
// file); empty when it can. A folder that cannot be written now is a passing
// failure the store itself handles.
std::string unusableSavePath(const std::filesystem::path& path) {
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(st)) return "\"" + path.string() + "\" is a folder";
  if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
    return "\"" + path.string() + "\" is not a regular file";
  for (auto p = std::filesystem::absolute(path, ec).parent_path(); !p.empty(); p = p.parent_path()) {
    const auto ps = std::filesystem::status(p, ec);
    if (std::filesystem::is_directory(ps)) break;
    if (std::filesystem::exists(ps)) return "\"" + path.string() + "\" lies under the file \"" + p.string() + "\"";
    if (p == p.parent_path()) break;
  }
  return {};
}

// Fills the engine settings from the options; false (with a message) on bad input.
bool makeSettings(const app::Options& o, runtime::EngineSettings& s, std::string& error) {
  s.seed = o.seed;
  s.headless = o.headless;
  s.screenWidth = o.width;
  s.screenHeight = o.height;
  s.storePath = o.savePath.empty() ? store::defaultStorePath() : std::filesystem::path(o.savePath);
  if (const std::string why = unusableSavePath(s.storePath); !why.empty()) {
    error = (o.savePath.empty() ? "progress file " : "--save: ") + why;
    return false;
  }
  s.eventsPath = o.eventsPath.empty() ? s.storePath.parent_path() / "events.jsonl" : std::filesystem::path(o.eventsPath);
  if (!outputPathsUsable(o, error)) return false;
  if (o.cohort) s.cohort = *o.cohort;
  else if (const char* env = std::getenv("CHAINFLING_COHORT")) s.cohort = env;
  if (!o.inputPath.empty()) {
    auto parsed = input::loadInputScript(o.inputPath);
    if (!parsed.error.empty()) {
      // One line per problem, each naming the file.
      const std::string prefix = "--input: " + o.inputPath + ": ";
      for (std::size_t start = 0; start < parsed.error.size();) {
        const std::size_t nl = std::min(parsed.error.find('\n', start), parsed.error.size());
        error += (error.empty() ? "" : "\nchainfling: ") + prefix + parsed.error.substr(start, nl - start);
        start = nl + 1;
      }
      return false;
    }
    s.script = std::move(parsed.events);
    s.scriptKeys = std::move(parsed.keys);
  }
  return true;
}

// Ends the process once the files are written: the scene is not taken apart
// object by object (a third of a short run's work), the system takes back
// its memory at once. Nothing in the teardown writes anything the game keeps.
[[noreturn]] void exitNow(runtime::Engine& engine, int rc) {
  engine.closeForExit();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(rc);
}

}  // namespace

int main(int argc, char** argv) {
  app::StartupReport startup;
  const auto launched = std::chrono::steady_clock::now();
  const auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "chainfling: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::fputs(app::helpText().c_str(), stdout);
    return 0;
  }
  runtime::EngineSettings settings;
  std::string error;
  if (!makeSettings(o, settings, error)) {
    std::fprintf(stderr, "chainfling: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<render::Window> window;
  if (!o.headless) {
    render::WindowSettings ws;
    ws.width = o.width;
    ws.height = o.height;
    window = render::Window::open(ws, error);
    if (!window) {
      std::fprintf(stderr, "chainfling: cannot open a window (%s); use --headless to play without one\n",
                   error.c_str());
      return 2;
    }
    const glm::ivec2 px = window->pixelSize();
    settings.screenWidth = px.x;
    settings.screenHeight = px.y;
    if (o.screenshotPath.empty()) settings.openAudioDevice = [] { return audio::openSdlAudioDeviceOrSilence(); };
  }

  runtime::Engine engine(settings);
  scenes::registerScenes(engine.world(), {o.cm});
  engine.world().loadSceneNow(0);
  app::Bot* bot = nullptr;
  if (o.bot > 0)
    bot = &engine.world().addService(
        std::make_unique<app::Bot>(engine.world(), engine.input(), engine.store(), o.bot, stdout));
  std::function<void()> afterFrame;
  if (o.startupReport) afterFrame = [&] { startup.afterFrame(engine.world(), stderr); };
  int rc = 0;
  haptics::SdlControllerRumble rumble;
  if (window) {
    // A connected game controller feels the impacts.
    engine.haptics().attachRumble(&rumble);
    app::WindowRun run;
    run.screenshotPath = o.screenshotPath;
    run.frames = o.frames.value_or(o.screenshotPath.empty() ? -1 : 120);
    run.afterFrame = afterFrame;
    rc = app::runWindow(engine, *window, run);
    engine.haptics().attachRumble(nullptr);
  } else {
    const int played = app::runHeadless(engine, app::headlessFrameLimit(o), afterFrame);
    if (bot) {
      bot->printSummary();
      // How much faster than a player the bot got through its attempts; on
      // stderr, so that the same seed still prints the same lines.
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
      std::fprintf(stderr, "bot: %.1f s of play in %.2f s of wall time\n", played / 60.0, wall);
    }
  }
  if (bot && window) bot->printSummary();
  if (o.startupReport && !startup.reported())
    std::fprintf(stderr, "start-up: the run ended before the game scene had a frame\n");

  if (!o.dumpPath.empty() && !writeFileWhole(o.dumpPath, dumpScene(engine.world().scene()) + "\n", error)) {
    std::fprintf(stderr, "chainfling: --dump: %s\n", error.c_str());
    rc = 1;
  }
  exitNow(engine, rc);
}
