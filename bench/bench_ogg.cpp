// OpenMusicFile over a few thousand Ogg Vorbis files (copies of the encoded
// fixtures) in files per second, against TagLib reading the same files'
// properties and basic tags in its fast style. BM_OggSpeedRatio times both
// over the whole set in each iteration and reports the ratio of the rates.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "TagLibReference.h"
#include "TrackMetaLibrary.h"
#include "testsupport/TempDir.h"

namespace {

constexpr int kFileCount = 3000;

const char* const kFixtures[] = {
    "mono_22050_q0.ogg", "stereo_44100_q3.ogg", "stereo_48000_q8.ogg", "chinese_tags.ogg",
    "performer.ogg",     "two_titles.ogg",      "long_and_foreign.ogg", "id3v2_prefixed.ogg",
};

class FileSet {
 public:
  FileSet() {
    const auto data = std::filesystem::path(__FILE__).parent_path().parent_path() / "trackmeta/ogg/tests/data";
    for (int i = 0; i < kFileCount; ++i) {
      paths_.push_back(dir_.File("track" + std::to_string(i) + ".ogg"));
      std::filesystem::copy_file(data / kFixtures[i % std::size(kFixtures)], paths_.back());
    }
  }
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  testsupport::TempDir dir_;
  std::vector<std::string> paths_;
};

const std::vector<std::string>& Paths() {
  static const FileSet files;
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
  size_t next = 0;
  for (auto _ : state) {
    if (!OpenWithTrackMeta(lib, Paths()[next])) state.SkipWithError("a file did not open");
    next = (next + 1) % Paths().size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TagLibFileRefOgg(benchmark::State& state) {
  size_t next = 0;
  for (auto _ : state) {
    if (!bench::ReadWithTagLib(Paths()[next])) state.SkipWithError("TagLib could not read a file");
    next = (next + 1) % Paths().size();
  }
  state.SetItemsProcessed(state.iterations());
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
