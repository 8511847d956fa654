// A player stuck on one level: attempt after attempt, each reset adding its
// minions, the flown ones staying. The whole frame of a swing is timed once the
// crowd reached its cap and again after 80 attempts; the crowd stays within the
// cap, so the two should cost the same.
#include <benchmark/benchmark.h>

#include <chrono>

#include "attempt_harness.h"
#include "ui/score_sc.h"

namespace {

using cf::bench::AttemptHarness;

int minions(AttemptHarness& h) { return static_cast<int>(h.scene().findObjectsOfType<cf::game::MinionSc>().size()); }
int walking(AttemptHarness& h) { return static_cast<int>(h.scene().findObjectsOfType<cf::game::MinionAI>().size()); }

// One attempt, then the retry; the goal never counts, so the level never ends.
void attemptAndRetry(AttemptHarness& h) {
  cf::bench::AttemptPlan plan;
  plan.flightSeconds = 8;
  h.play(plan);
  if (auto* score = h.scene().findObjectOfType<cf::game::scoreSc>()) score->level_over = false;
  h.scene().findObjectOfType<cf::game::GameManager>()->TryAgain();
  h.frames(150);
}

// Milliseconds per frame of a swing: the jump, 150 frames to get into it, 300 timed.
double swingFrameMs(AttemptHarness& h) {
  h.press();
  h.frames(2);
  h.lift();
  h.frames(150);
  const auto t0 = std::chrono::steady_clock::now();
  h.frames(300);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 300;
  h.frames(60 * 8);
  if (auto* score = h.scene().findObjectOfType<cf::game::scoreSc>()) score->level_over = false;
  h.scene().findObjectOfType<cf::game::GameManager>()->TryAgain();
  h.frames(150);
  return ms;
}

void LongLevel(benchmark::State& state) {
  for (auto _ : state) {
    AttemptHarness h(1);
    const int cap = h.scene().findObjectOfType<cf::game::GameManager>()->crowdMax;
    int attempts = 0;
    while (minions(h) < cap && attempts < 80) {
      attemptAndRetry(h);
      ++attempts;
    }
    state.counters["attempts_to_cap"] = attempts;
    state.counters["walking_at_cap"] = walking(h);
    state.counters["ms_at_cap"] = swingFrameMs(h);
    ++attempts;
    while (attempts < 80) {
      attemptAndRetry(h);
      ++attempts;
    }
    state.counters["minions_after_80"] = minions(h);
    state.counters["walking_after_80"] = walking(h);
    state.counters["ms_after_80"] = swingFrameMs(h);
  }
}
BENCHMARK(LongLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
