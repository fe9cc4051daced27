// Reading a reference file name written as N one-character TRVREF pieces
// (TRVREF0 .. TRVREF<N-1>), the way a hostile or very long header spells
// it: the whole read of one target's name, indexing included. The time per
// piece stays flat when the read is linear in N.
//
//   build/bench/bench_keyword_bench
#include <benchmark/benchmark.h>

#include <string>

#include "core/FITSHeaderKeyword.h"
#include "engine/TRVXFitsHeader.h"

namespace {

px::FITSKeywordArray Pieces(int n) {
  px::FITSKeywordArray keywords;
  keywords.reserve(size_t(n) + 2);
  keywords.emplace_back(px::IsoString("TRVISREF"), px::IsoString("'false'"));
  for (int i = 0; i < n; ++i)
    keywords.emplace_back(px::IsoString("TRVREF" + std::to_string(i)), px::IsoString("'a'"));
  keywords.emplace_back(px::IsoString("TRVTGT0"), px::IsoString("'/raw/frame.fit'"));
  return keywords;
}

void BM_ReferenceNameInPieces(benchmark::State& state) {
  const int n = int(state.range(0));
  const px::FITSKeywordArray keywords = Pieces(n);
  for (auto _ : state) {
    px::IsoString name;
    bool ok = px::TRVXFitsHeader::getRefFilename(keywords, name);
    if (!ok || name.Length() != size_t(n)) state.SkipWithError("wrong name");
    benchmark::DoNotOptimize(name);
  }
  state.counters["pieces"] = n;
  state.counters["per_piece"] =
      benchmark::Counter(double(n) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReferenceNameInPieces)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
