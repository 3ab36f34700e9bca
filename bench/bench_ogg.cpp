// OpenMusicFile over a few thousand Ogg Vorbis files (copies of the encoded
// fixtures) in files per second, against TagLib reading the same files'
// properties and basic tags in its fast style. BM_OggSpeedRatio times both
// over the whole set in each iteration and reports the ratio of the rates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "FileSet.h"
#include "SpeedRatio.h"
#include "testsupport/FileBytes.h"

namespace {

constexpr int kFileCount = 3000;

const std::vector<std::string>& Paths() {
  static const bench::FileSet files = [] {
    const auto fixtures = bench::FileContents(
        bench::SourceFolder("trackmeta/ogg/tests/data"),
        {"mono_22050_q0.ogg", "stereo_44100_q3.ogg", "stereo_48000_q8.ogg", "chinese_tags.ogg", "performer.ogg",
         "two_titles.ogg", "long_and_foreign.ogg", "id3v2_prefixed.ogg"});
    return bench::FileSet(kFileCount, ".ogg", [&](int i) { return fixtures[i % fixtures.size()]; });
  }();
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

void BM_OggSpeedRatio(benchmark::State& state) { bench::ReportSpeedRatio(state, Paths()); }

}  // namespace

BENCHMARK(BM_OpenMusicFileOgg);
BENCHMARK(BM_TagLibFileRefOgg);
BENCHMARK(BM_OggSpeedRatio)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
