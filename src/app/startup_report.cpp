#include "app/startup_report.h"

#include <ctime>

#include "scenes/scenes.h"

namespace cf::app {

namespace {

// Before main the process only runs (the kernel maps it, the dynamic loader
// links it, static objects are made), so its CPU time there is its age.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace

StartupReport::StartupReport() : mainEntered_(std::chrono::steady_clock::now()), mainAtMs_(processCpuMs()) {}

double StartupReport::msSinceExec() const {
  return mainAtMs_ + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainEntered_).count();
}

void StartupReport::afterFrame(const World& world, std::FILE* out) {
  if (reported_ || world.scene().index() != scenes::kGameScene) return;
  // The scene is loaded at the end of a frame: the first frame it has is the next one.
  if (sceneSeen_ != &world.scene()) {
    sceneSeen_ = &world.scene();
    return;
  }
  reported_ = true;
  std::fprintf(out, "start-up: first game-scene frame %.1f ms after exec (main at %.1f ms)\n", msSinceExec(),
               mainAtMs_);
  std::fflush(out);
}

}  // namespace cf::app
