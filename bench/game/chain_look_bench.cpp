// How the hanging chain looks over seeded attempts with a limit of three
// minions, held for nine seconds after the jump without letting go: how many
// minions it catches and when, how far the lowest hanging part stays above the
// launch ground and how deep two figures of the chain sink into each other.
// One iteration; the figures are the point, not the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "chain_measures.h"

namespace {

void ChainLooks(benchmark::State& state) {
  const int attempts = static_cast<int>(state.range(0));
  int three = 0, caught4 = 0;
  std::vector<float> clearances, overlaps;
  for (auto _ : state) {
    for (int seed = 1; seed <= attempts; ++seed) {
      const cf::bench::ChainLook l = cf::bench::watchChain(static_cast<std::uint64_t>(seed), 9);
      three += l.chain >= 3;
      caught4 += l.firstCatch >= 0 && l.firstCatch <= 4;
      if (l.chain > 0) {
        clearances.push_back(l.clearance);
        overlaps.push_back(l.overlap);
      }
      std::fprintf(stderr, "seed %2d chain %d first %.2f s last %.2f s lowest %.2f overlap %.2f\n", seed, l.chain,
                   l.firstCatch, l.lastCatch, l.clearance, l.overlap);
    }
  }
  std::sort(clearances.begin(), clearances.end());
  std::sort(overlaps.begin(), overlaps.end());
  auto median = [](const std::vector<float>& v) { return v.empty() ? 0.0f : v[v.size() / 2]; };
  state.counters["chains_of_three"] = three;
  state.counters["caught_in_4s"] = caught4;
  state.counters["lowest_min"] = clearances.empty() ? 0 : clearances.front();
  state.counters["lowest_median"] = median(clearances);
  state.counters["overlap_median"] = median(overlaps);
  state.counters["overlap_max"] = overlaps.empty() ? 0 : overlaps.back();
}
BENCHMARK(ChainLooks)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
