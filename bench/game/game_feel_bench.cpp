// The game feel over seeded attempts at upgrade level 1, reported as counters:
// catches within 4 s, attempts whose gauge passed green, throw distance and
// flips while holding. One iteration; the figures are the point, not the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "attempt_harness.h"

namespace {

void GameFeel(benchmark::State& state) {
  const int attempts = static_cast<int>(state.range(0));
  int caughtIn4 = 0, green = 0, released = 0, over100 = 0, twoFlips = 0;
  std::vector<float> feet, flips;
  for (auto _ : state) {
    for (int seed = 1; seed <= attempts; ++seed) {
      cf::bench::AttemptHarness h(static_cast<std::uint64_t>(seed));
      const cf::bench::AttemptFigures f = h.play();
      if (f.caught && f.catchSeconds <= 4) ++caughtIn4;
      if (f.bestGrade >= 0.75f) ++green;
      if (f.released) {
        ++released;
        feet.push_back(f.feet);
        flips.push_back(static_cast<float>(f.flips));
        if (f.releaseGrade >= 0.75f && f.feet >= 100) ++over100;
        if (f.flips >= 2) ++twoFlips;
      }
      std::fprintf(stderr, "seed %2d caught %d at %.2f s chain %d best %.2f release %.2f feet %.0f flips %d\n", seed,
                   f.caught, f.catchSeconds, f.chain, f.bestGrade, f.releaseGrade, f.feet, f.flips);
    }
  }
  auto median = [](std::vector<float> v) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["caught_in_4s"] = caughtIn4;
  state.counters["gauge_green"] = green;
  state.counters["released"] = released;
  state.counters["green_throws_100ft"] = over100;
  state.counters["two_flips"] = twoFlips;
  state.counters["median_feet"] = median(feet);
  state.counters["median_flips"] = median(flips);
}
BENCHMARK(GameFeel)->Arg(5)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
