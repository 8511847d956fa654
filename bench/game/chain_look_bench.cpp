// How the hanging chain looks over seeded attempts with a limit of three
// minions, held for eight seconds after the jump without letting go: how many
// minions it catches and when, how far the lowest hanging part stays above the
// launch ground and how deep two figures of the chain sink into each other.
// One iteration; the figures are the point, not the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "attempt_harness.h"
#include "chain_measures.h"

namespace {

struct ChainLook {
  int chain = 0;
  float firstCatch = -1, lastCatch = -1;  // seconds after the jump tap
  float clearance = 1e9f;                 // lowest hanging skin over the ground
  float overlap = 0;                      // deepest overlap of two figures
};

// A catch needs a moment to settle (the catcher is moved onto the grip and lifted off its feet).
constexpr int kSettleFrames = 30;

ChainLook watch(std::uint64_t seed, float seconds) {
  cf::bench::AttemptHarness h(seed);
  auto* gm = h.scene().findObjectOfType<cf::game::GameManager>();
  gm->connectedMax = 3;
  h.press();
  h.frames(2);
  h.lift();
  ChainLook look;
  int settled = 0, caught = 0;
  for (int f = 2; f < seconds * 60; ++f) {
    h.frames(1);
    cf::game::ManSc* hero = h.hero();
    if (!hero) break;
    if (gm->connectedbodies != caught) {
      caught = gm->connectedbodies;
      if (look.firstCatch < 0) look.firstCatch = f / 60.0f;
      look.lastCatch = f / 60.0f;
      settled = 0;
    }
    if (caught == 0 || ++settled < kSettleFrames) continue;
    const auto parts = cf::bench::chainParts(h.scene(), *hero);
    look.clearance = std::min(look.clearance, cf::bench::hangingClearance(parts));
    look.overlap = std::max(look.overlap, cf::bench::deepestOverlap(parts));
    if (std::getenv("CHAIN_TRACE") && (f % 6 == 0 || cf::bench::hangingClearance(parts) < 0.3f)) {
      float heroLow = 1e9f, handY = hero->Hands[0]->position().y - cf::scenes::kGroundY;
      for (auto& p : parts) if (p.figure == 0) heroLow = std::min(heroLow, std::min(p.a.y, p.b.y) - p.radius - cf::scenes::kGroundY);
      std::fprintf(stderr, "  t %.2f n %d hands %.2f heroLow %.2f chainLow %.2f overlap %.2f\n", f / 60.0f, caught, handY, heroLow, cf::bench::hangingClearance(parts), cf::bench::deepestOverlap(parts));
    }
  }
  look.chain = caught;
  return look;
}

void ChainLooks(benchmark::State& state) {
  const int attempts = static_cast<int>(state.range(0));
  int three = 0, caught4 = 0;
  std::vector<float> clearances, overlaps;
  for (auto _ : state) {
    for (int seed = 1; seed <= attempts; ++seed) {
      const ChainLook l = watch(static_cast<std::uint64_t>(seed), 9);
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
  auto at = [](const std::vector<float>& v, float share) { return v.empty() ? 0 : v[static_cast<std::size_t>(share * (v.size() - 1))]; };
  state.counters["chains_of_three"] = three;
  state.counters["caught_in_4s"] = caught4;
  state.counters["lowest_min"] = clearances.empty() ? 0 : clearances.front();
  state.counters["lowest_median"] = at(clearances, 0.5f);
  state.counters["overlap_median"] = at(overlaps, 0.5f);
  state.counters["overlap_max"] = overlaps.empty() ? 0 : overlaps.back();
}
BENCHMARK(ChainLooks)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
