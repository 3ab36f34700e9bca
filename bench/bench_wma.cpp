// WMA: the ASF header walk on its own, and OpenMusicFile/SaveMusicFile
// through the library, which loads and unloads the metadata runtime on every
// call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TrackMetaLibrary.h"
#include "WmaTestSupport.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"
#include "wma/WmaStreamInfo.h"

namespace {

void BM_WalkAsfHeader(benchmark::State& state) {
  const std::string file = testsupport::ReadFileBytes(wmatest::Fixture("wmav2_stereo_44100.wma"));
  const std::vector<uint8_t> bytes(file.begin(), file.end());
  for (auto _ : state) benchmark::DoNotOptimize(trackmeta::WalkAsfHeader(bytes));
  state.SetItemsProcessed(state.iterations());
}

void BM_OpenMusicFileWma(benchmark::State& state) {
  const std::string path = wmatest::Fixture("wmav2_stereo_44100.wma").string();
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  for (auto _ : state) benchmark::DoNotOptimize(lib.OpenMusicFile(path.c_str()));
  state.SetItemsProcessed(state.iterations());
}

void BM_SaveMusicFileWma(benchmark::State& state) {
  testsupport::TempCopy copy(wmatest::Fixture("wmav2_stereo_44100.wma"));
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
BENCHMARK(BM_SaveMusicFileWma);
BENCHMARK_MAIN();
