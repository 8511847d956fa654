// --startup-report: how long the game took from exec to its first frame in the
// game scene, on stderr.
#pragma once

#include <chrono>
#include <cstdio>

#include "platform/core/world.h"

namespace cf::app {

class StartupReport {
 public:
  // Made first thing in main: notes the time the process has run so far.
  StartupReport();

  // After every frame; prints one line once the game scene has had its first frame.
  void afterFrame(const World& world, std::FILE* out);
  bool reported() const { return reported_; }

  // Milliseconds from exec to now.
  double msSinceExec() const;
  // Milliseconds from exec to main.
  double mainAtMs() const { return mainAtMs_; }

 private:
  std::chrono::steady_clock::time_point mainEntered_;
  double mainAtMs_ = 0;
  const Scene* sceneSeen_ = nullptr;  // the game scene, once it is loaded
  bool reported_ = false;
};

}  // namespace cf::app
