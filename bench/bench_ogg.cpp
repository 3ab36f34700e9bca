// OpenMusicFile over a few thousand Ogg Vorbis files (copies of the encoded
// fixtures) in files per second, against TagLib reading the same files'
// properties and basic tags in its fast style. BM_OggSpeedRatio times both
// over the whole set in each iteration and reports the ratio of the rates.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "FileSet.h"
#include "TagLibReference.h"
#include "TrackMetaLibrary.h"
#include "testsupport/FileBytes.h"

namespace {

constexpr int kFileCount = 3000;

const char* const kFixtures[] = {
    "mono_22050_q0.ogg", "stereo_44100_q3.ogg", "stereo_48000_q8.ogg", "chinese_tags.ogg",
    "performer.ogg",     "two_titles.ogg",      "long_and_foreign.ogg", "id3v2_prefixed.ogg",
};

const std::vector<std::string>& Paths() {
  static const bench::FileSet files = [] {
    const auto data = std::filesystem::path(__FILE__).parent_path().parent_path() / "trackmeta/ogg/tests/data";
    std::vector<std::string> fixtures;
    for (const char* name : kFixtures) fixtures.push_back(testsupport::ReadFileBytes(data / name));
    return bench::FileSet(kFileCount, ".ogg", [&](int i) { return fixtures[i % fixtures.size()]; });
  }();
  return files.Paths();
}

bool OpenWithTrackMeta(trackmeta::testing::TrackMetaLibrary& lib, const std::string& path) {
  if (!lib.OpenMusicFile(path.c_str())) return false;
  benchmark::DoNotOptimize(lib.GetMusic_Title());
  benchmark::DoNotOptimize(lib.GetMusic_Artist());
  benchmark::DoNotOptimize(lib.GetMusic_Album());
  benchmark::DoNotOptimize(lib.GetMusic_Track());
  benchmark::DoNotOptimize(lib.GetMusic_Duration());
  benchmark::DoNotOptimize(lib.GetMusic_BitRate());
  return true;
}

// Processor seconds (user and system) one pass over every file takes with
// `open`, so that the ratio does not follow the machine's other load;
// negative on a failure.
template <typename Open>
double TimePass(Open open) {
  const std::clock_t start = std::clock();
  for (const std::string& path : Paths())
    if (!open(path)) return -1;
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

void BM_OpenMusicFileOgg(benchmark::State& state) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  bench::ReadInTurn(
      state, Paths(), [&](const std::string& path) { return OpenWithTrackMeta(lib, path); }, "a file did not open");
}

void BM_TagLibFileRefOgg(benchmark::State& state) {
  bench::ReadInTurn(state, Paths(), bench::ReadWithTagLib, "TagLib could not read a file");
}

void BM_OggSpeedRatio(benchmark::State& state) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  // One untimed pass each first, so that both meet the files in the same
  // (warm) file-system cache.
  TimePass([&](const std::string& path) { return OpenWithTrackMeta(lib, path); });
  TimePass(bench::ReadWithTagLib);
  double trackMetaSeconds = 0;
  double tagLibSeconds = 0;
  for (auto _ : state) {
    const double ours = TimePass([&](const std::string& path) { return OpenWithTrackMeta(lib, path); });
    const double theirs = TimePass(bench::ReadWithTagLib);
    if (ours < 0 || theirs < 0) {
      state.SkipWithError("a file did not open");
      return;
    }
    trackMetaSeconds += ours;
    tagLibSeconds += theirs;
  }
  const double files = static_cast<double>(state.iterations()) * static_cast<double>(Paths().size());
  state.counters["trackmeta_files_per_s"] = files / trackMetaSeconds;
  state.counters["taglib_files_per_s"] = files / tagLibSeconds;
  state.counters["ratio"] = tagLibSeconds / trackMetaSeconds;
}

}  // namespace

BENCHMARK(BM_OpenMusicFileOgg);
BENCHMARK(BM_TagLibFileRefOgg);
BENCHMARK(BM_OggSpeedRatio)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
