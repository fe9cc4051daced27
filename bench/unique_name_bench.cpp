// Reserving N outputs of one name in a fresh directory, as a run of N
// targets that share an output name does: with the run's naming scope each
// reservation probes once past the last suffix taken; without it, every
// reservation probes all taken suffixes again (quadratic in N).
//
//   build/bench/bench_unique_name_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/String.h"
#include "file/File.h"

namespace {

void Reserve(benchmark::State& state, bool scoped) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    char pattern[] = "/tmp/trvx-bench-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const px::String name = px::String::UTF8ToUTF16(dir + "/frame_n_w.xnml");
    state.ResumeTiming();
    {
      std::optional<px::File::UniqueNameScope> scope;
      if (scoped) scope.emplace();
      for (int i = 0; i < n; ++i) {
        px::String path = name;
        px::File::EnsureNewUniqueFile(path, false);
      }
    }
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["per_name"] =
      benchmark::Counter(double(n) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SameNameInARun(benchmark::State& state) { Reserve(state, true); }
void BM_SameNameWithoutScope(benchmark::State& state) { Reserve(state, false); }
BENCHMARK(BM_SameNameInARun)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SameNameWithoutScope)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
