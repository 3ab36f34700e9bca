// SPDX-License-Identifier: GPL-3.0-or-later
// WMA: the ASF header walk on its own; OpenMusicFile over a thousand WMA
// files (copies of the encoded fixtures) and TagLib reading the same files
// (bench_tag_reading compares the two, and the input/output floor, in one
// run); and a save through the library.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFiles.h"
#include "FileSet.h"
#include "SpeedRatio.h"
#include "testsupport/WmaFixtures.h"
#include "testsupport/TempDir.h"
#include "WmaStreamInfo.h"

namespace {

constexpr int kFileCount = 1000;

const std::vector<std::string>& Paths() {
  static const bench::FileSet files(kFileCount, ".wma", bench::WmaFile);
  return files.Paths();
}

void BM_WalkAsfHeader(benchmark::State& state) {
  const std::string file = testsupport::ReadFileBytes(testsupport::wma::Fixture("wmav2_stereo_44100.wma"));
  const std::vector<uint8_t> bytes(file.begin(), file.end());
  for (auto _ : state) benchmark::DoNotOptimize(trackmeta::WalkAsfHeader(bytes));
  state.SetItemsProcessed(state.iterations());
}

void BM_OpenMusicFileWma(benchmark::State& state) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  bench::ReadInTurn(
      state, Paths(), [&](const std::string& path) { return bench::OpenWithTrackMeta(lib, path); },
      "a file did not open");
}

void BM_TagLibFileRefWma(benchmark::State& state) {
  bench::ReadInTurn(state, Paths(), bench::ReadWithTagLib, "TagLib could not read a file");
}

void BM_SaveMusicFileWma(benchmark::State& state) {
  testsupport::TempCopy copy(testsupport::wma::Fixture("wmav2_stereo_44100.wma"));
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  lib.OpenMusicFile(copy.Path().c_str());
  int round = 0;
  for (auto _ : state) {
    // A different title each time, so that every save writes.
    lib.SetMusic_Title(std::to_string(++round).c_str());
    benchmark::DoNotOptimize(lib.SaveMusicFile(copy.Path().c_str()));
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_WalkAsfHeader);
BENCHMARK(BM_OpenMusicFileWma);
BENCHMARK(BM_TagLibFileRefWma);
BENCHMARK(BM_SaveMusicFileWma);
BENCHMARK_MAIN();
