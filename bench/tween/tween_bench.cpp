// Cost of one tween update with the game's full load (1250 tweens), and of
// making and finishing short tweens, as the per-frame rotation of the aim does.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace {

using namespace cf;
using namespace cf::tween;

constexpr float kFrame = 1.0f / 60;
constexpr float kForever = 1e9f;  // seconds: long enough never to finish in a run

// One update over range(0) float tweens that keep running.
void BM_UpdateFloats(benchmark::State& state) {
  Time time;
  Tweens tweens(time);
  tweens.setCapacity(1250, 50);
  std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0);
  for (float& v : values)
    tweens.to<float>(nullptr, [&v] { return v; }, [&v](const float& x) { v = x; }, 1, kForever);
  for (auto _ : state) {
    ++time.frameCount;
    tweens.update(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateFloats)->Arg(100)->Arg(1250)->Unit(benchmark::kMicrosecond);

// One update over range(0) world-position moves of objects in a scene.
void BM_UpdateMoves(benchmark::State& state) {
  World world;
  Scene& scene = world.loadSceneNow([](Scene&) {});
  Tweens& tweens = world.emplaceService<Tweens>(world.time());
  tweens.setCapacity(1250, 50);
  for (int i = 0; i < state.range(0); ++i) {
    Transform& t = scene.createObject("o").transform();
    move(tweens, t, Vec3(i, 1, 2), kForever);
  }
  Time& time = world.time();
  for (auto _ : state) {
    ++time.frameCount;
    tweens.update(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateMoves)->Arg(1250)->Unit(benchmark::kMicrosecond);

// Making range(0) tweens that finish in the next update, then that update.
void BM_MakeAndFinish(benchmark::State& state) {
  Time time;
  Tweens tweens(time);
  tweens.setCapacity(1250, 50);
  float v = 0;
  int completions = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i)
      tweens.to<float>(nullptr, [&v] { return v; }, [&v](const float& x) { v = x; }, 1, 0.01f)
          .onComplete([&completions] { ++completions; });
    ++time.frameCount;
    tweens.update(kFrame);
  }
  benchmark::DoNotOptimize(completions);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeAndFinish)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
