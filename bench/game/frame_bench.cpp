// One whole headless frame of the game scene while the hero swings over the
// crowd: every behaviour, the physics steps, the animators and the crowd's
// navigation, for crowds of 20, 60, 120 and 200 minions.
#include <benchmark/benchmark.h>

#include "attempt_harness.h"

namespace {

// Kept out of line so that callgrind can count the measured frames alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredFrame*'
[[gnu::noinline]] void measuredFrame(cf::bench::AttemptHarness& h) { h.frames(1); }

void WholeFrame(benchmark::State& state) {
  cf::bench::AttemptHarness h(3, static_cast<int>(state.range(0)));
  // Jump and get into the swing, where the catch test and the gauge run too.
  h.press();
  h.frames(2);
  h.lift();
  h.frames(150);
  for (auto _ : state) measuredFrame(h);
  state.SetItemsProcessed(state.iterations());
}
// 300 frames: five seconds of the swing and the first flights, the same for every size.
BENCHMARK(WholeFrame)->Arg(20)->Arg(60)->Arg(120)->Arg(200)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
