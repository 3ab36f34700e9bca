#pragma once
// What the format benchmarks share to compare OpenMusicFile with TagLib over
// one set of files: an open that reads what the track list shows, the time
// one pass over the set takes, and the ratio of the two rates.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "TagLibReference.h"
#include "TrackMetaLibrary.h"

namespace bench {

// OpenMusicFile and the getters the track list reads.
inline bool OpenWithTrackMeta(trackmeta::testing::TrackMetaLibrary& lib, const std::string& path) {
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
double TimePass(const std::vector<std::string>& paths, Open open) {
  const std::clock_t start = std::clock();
  for (const std::string& path : paths)
    if (!open(path)) return -1;
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Times OpenMusicFile and TagLib over the whole set in each iteration and
// reports both rates and their ratio (above 1: the library is faster).
inline void ReportSpeedRatio(benchmark::State& state, const std::vector<std::string>& paths) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  auto ours = [&](const std::string& path) { return OpenWithTrackMeta(lib, path); };
  // One untimed pass each first, so that both meet the files in the same
  // (warm) file-system cache.
  TimePass(paths, ours);
  TimePass(paths, ReadWithTagLib);
  double trackMetaSeconds = 0;
  double tagLibSeconds = 0;
  for (auto _ : state) {
    const double ourSeconds = TimePass(paths, ours);
    const double theirSeconds = TimePass(paths, ReadWithTagLib);
    if (ourSeconds < 0 || theirSeconds < 0) {
      state.SkipWithError("a file did not open");
      return;
    }
    trackMetaSeconds += ourSeconds;
    tagLibSeconds += theirSeconds;
  }
  const double files = static_cast<double>(state.iterations()) * static_cast<double>(paths.size());
  state.counters["trackmeta_files_per_s"] = files / trackMetaSeconds;
  state.counters["taglib_files_per_s"] = files / tagLibSeconds;
  state.counters["ratio"] = tagLibSeconds / trackMetaSeconds;
}

}  // namespace bench
