// WMA: the ASF header walk on its own; OpenMusicFile over a thousand WMA
// files (copies of the encoded fixtures) against TagLib reading the same
// files; and a save through the library.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFiles.h"
#include "FileSet.h"
#include "SpeedRatio.h"
#include "WmaTestSupport.h"
#include "testsupport/TempDir.h"
#include "WmaStreamInfo.h"

namespace {

constexpr int kFileCount = 1000;

// Writes the set on the first call and shares it among the three benchmarks that read files in
// turn or by passes.
const std::vector<std::string>& Paths() {
  static const bench::FileSet files = [] {
    const auto fixtures = bench::FileContents(
        bench::SourceFolder("trackmeta/wma/tests/data"),
        {"wmav1_mono_22050.wma", "wmav2_stereo_44100.wma", "lyrics.wma", "lowercase_numeric_track.wma"});
    // The four fixtures repeat, 250 copies of each. FileSet calls the lambda only while it is
    // being constructed.
    return bench::FileSet(kFileCount, ".wma", [fixtures](int i) { return fixtures[i % fixtures.size()]; });
  }();
  return files.Paths();
}

void BM_WalkAsfHeader(benchmark::State& state) {
  const std::string file = testsupport::ReadFileBytes(trackmeta::wma::testing::Fixture("wmav2_stereo_44100.wma"));
  // The file is loaded and converted up front, so the loop times the header walk on memory, with
  // no file access.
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

void BM_WmaSpeedRatio(benchmark::State& state) { bench::ReportSpeedRatio(state, Paths()); }

void BM_SaveMusicFileWma(benchmark::State& state) {
  // Saves go to a temporary copy, which leaves the fixture as it is for the other benchmarks.
  testsupport::TempCopy copy(trackmeta::wma::testing::Fixture("wmav2_stereo_44100.wma"));
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  // Opened once, outside the timing; an iteration covers only setting the title and saving.
  lib.OpenMusicFile(copy.Path().c_str());
  // Counts up before use, so the titles run "1", "2", "3" and so on; the text gets a digit longer
  // at 10, 100 and each further power of ten.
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
// Each iteration opens all 1000 files with both libraries, hence the fixed count and the unit of
// milliseconds.
BENCHMARK(BM_WmaSpeedRatio)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMusicFileWma);
BENCHMARK_MAIN();
