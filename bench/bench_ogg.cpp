// SPDX-License-Identifier: GPL-3.0-or-later
// OpenMusicFile over a few thousand Ogg Vorbis files (copies of the encoded
// fixtures) in files per second, against TagLib reading the same files'
// properties and basic tags in its fast style. bench_tag_reading compares
// the two, and the input/output floor, in one run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFiles.h"
#include "FileSet.h"
#include "SpeedRatio.h"

namespace {

constexpr int kFileCount = 3000;

const std::vector<std::string>& Paths() {
  static const bench::FileSet files(kFileCount, ".ogg", bench::OggFile);
  return files.Paths();
}

void BM_OpenMusicFileOgg(benchmark::State& state) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  bench::ReadInTurn(
      state, Paths(), [&](const std::string& path) { return bench::OpenWithTrackMeta(lib, path); }, "a file did not open");
}

void BM_TagLibFileRefOgg(benchmark::State& state) {
  bench::ReadInTurn(state, Paths(), bench::ReadWithTagLib, "TagLib could not read a file");
}

}  // namespace

BENCHMARK(BM_OpenMusicFileOgg);
BENCHMARK(BM_TagLibFileRefOgg);

BENCHMARK_MAIN();
