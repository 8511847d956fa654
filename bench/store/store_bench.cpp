// Cost of the progress store's frame commit (real file, WAL) and of a read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/store/store.h"
#include "platform/store/temp_dir.h"

namespace {

using cf::store::Store;

std::vector<std::string> keys(int n) {
  std::vector<std::string> k;
  for (int i = 0; i < n; ++i) k.push_back("bench_key_" + std::to_string(i));
  return k;
}

// One frame: write state.range(0) keys, then the end-of-frame commit.
void BM_FrameCommit(benchmark::State& state) {
  cf::testing::TempDir dir;
  Store s = Store::open(dir / "progress.db");
  const auto names = keys(static_cast<int>(state.range(0)));
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (const auto& k : names) s.setInt(k, value);
    s.endFrame();
  }
  state.counters["commits"] = static_cast<double>(s.commitCount());
}
BENCHMARK(BM_FrameCommit)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Read(benchmark::State& state) {
  Store s = Store::inMemory();
  const auto names = keys(200);
  for (const auto& k : names) s.setFloat(k, 1.5f);
  s.flush();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.getFloat(names[i], 0.0f));
    i = (i + 1) % names.size();
  }
}
BENCHMARK(BM_Read);

}  // namespace
