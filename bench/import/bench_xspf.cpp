// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an XSPF playlist whose one track element carries N attributes
// (N from 25,000 to 200,000; 200,000 make a file of about 2.3 MB; run
// build/dev/bin/bench_xspf). The time
// per attribute must stay flat as N grows: reading is linear in the file.
#include <benchmark/benchmark.h>

#include <string>

#include "core/import/XspfReader.h"

namespace {

std::string XspfWithAttributes(int count) {
  std::string xspf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\"><trackList><track";
  for (int n = 0; n < count; ++n) xspf += " a" + std::to_string(n) + "=\"x\"";
  xspf += "><location>a.mp3</location></track></trackList></playlist>\n";
  return xspf;
}

void BM_XspfTrackWithManyAttributes(benchmark::State& state) {
  const std::string xspf = XspfWithAttributes(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(decklist::core::desktop::ParseXspf(xspf));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xspf.size()));
}

BENCHMARK(BM_XspfTrackWithManyAttributes)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
