// SPDX-License-Identifier: GPL-3.0-or-later
// OpenMusicFile over a player's worth of mixed files, in the proportions a
// real player holds them (MP3 70 %, Ogg 15 %, WMA 10 %, WAV 5 %), and TagLib
// reading the same files, in files per second. bench_tag_reading compares
// the two, and the input/output floor, in one run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFiles.h"
#include "FileSet.h"
#include "SpeedRatio.h"

namespace {

const std::vector<std::string>& Paths() {
  static const bench::FileSet files(2000, bench::MixedFile);
  return files.Paths();
}

void BM_OpenMusicFileMixed(benchmark::State& state) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  bench::ReadInTurn(
      state, Paths(), [&](const std::string& path) { return bench::OpenWithTrackMeta(lib, path); },
      "a file did not open");
}

void BM_TagLibFileRefMixed(benchmark::State& state) {
  bench::ReadInTurn(state, Paths(), bench::ReadWithTagLib, "TagLib could not read a file");
}

}  // namespace

BENCHMARK(BM_OpenMusicFileMixed);
BENCHMARK(BM_TagLibFileRefMixed);
BENCHMARK_MAIN();
