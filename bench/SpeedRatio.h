// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the format benchmarks share to compare OpenMusicFile with TagLib and
// with the input/output floor over one set of files: an open that reads what
// the track list shows, the time one pass over the set takes, and the
// ratios of the rates.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "FileSet.h"
#include "ReadFloor.h"
#include "TagLibReference.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"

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

// Processor seconds (user and system) one pass over every item takes with
// `open`, so that the ratio does not follow the machine's other load;
// negative on a failure.
template <typename Item, typename Open>
double TimePass(const std::vector<Item>& items, Open open) {
  const std::clock_t start = std::clock();
  for (const Item& item : items)
    if (!open(item)) return -1;
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Times OpenMusicFile, TagLib and the floor over the whole set in each
// iteration, in turn, and reports microseconds per file for each and two
// ratios: vs_taglib (TagLib's time over ours: above 1, the library is
// faster) and vs_floor (the floor's time over ours: 1 would be the floor).
inline void ReportSpeedRatio(benchmark::State& state, const FileSet& files) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  auto ours = [&](const std::string& path) { return OpenWithTrackMeta(lib, path); };
  std::vector<char> buffer;
  auto floor = [&](const FloorPlan& plan) { return ReadFloor(plan, buffer); };
  // One untimed pass each first, so that all meet the files in the same
  // (warm) file-system cache.
  TimePass(files.Paths(), ours);
  TimePass(files.Paths(), ReadWithTagLib);
  TimePass(files.FloorPlans(), floor);
  double ourSeconds = 0;
  double tagLibSeconds = 0;
  double floorSeconds = 0;
  for (auto _ : state) {
    const double ourPass = TimePass(files.Paths(), ours);
    const double tagLibPass = TimePass(files.Paths(), ReadWithTagLib);
    const double floorPass = TimePass(files.FloorPlans(), floor);
    if (ourPass < 0 || tagLibPass < 0 || floorPass < 0) {
      state.SkipWithError("a file did not open");
      return;
    }
    ourSeconds += ourPass;
    tagLibSeconds += tagLibPass;
    floorSeconds += floorPass;
  }
  const double files_read = static_cast<double>(state.iterations()) * static_cast<double>(files.Paths().size());
  state.counters["trackmeta_us"] = ourSeconds * 1e6 / files_read;
  state.counters["taglib_us"] = tagLibSeconds * 1e6 / files_read;
  state.counters["floor_us"] = floorSeconds * 1e6 / files_read;
  state.counters["vs_taglib"] = tagLibSeconds / ourSeconds;
  state.counters["vs_floor"] = floorSeconds / ourSeconds;
}

}  // namespace bench
