// SPDX-License-Identifier: GPL-3.0-or-later
// Tag reading over 2000 files of each format and over a player's worth of
// mixed files: OpenMusicFile with the getters the track list reads, against
// TagLib reading the same files (fast style) and against the input/output
// floor (open, fstat, the bytes a reader must touch, close), all timed in
// the same run. Each row prints microseconds per file for the three and the
// ratios vs_taglib (goal >= 4) and vs_floor (goal >= 0.9 for the mix).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchFiles.h"
#include "FileSet.h"
#include "SpeedRatio.h"

namespace {

constexpr int kFileCount = 2000;

void BM_TagReadingMp3(benchmark::State& state) {
  static const bench::FileSet files(kFileCount, ".mp3", bench::TaggedMpegFile);
  bench::ReportSpeedRatio(state, files);
}

void BM_TagReadingMp3LargeTags(benchmark::State& state) {
  static const bench::FileSet files(kFileCount, ".mp3", bench::LargeTagMpegFile);
  bench::ReportSpeedRatio(state, files);
}

void BM_TagReadingOgg(benchmark::State& state) {
  static const bench::FileSet files(kFileCount, ".ogg", bench::OggFile);
  bench::ReportSpeedRatio(state, files);
}

void BM_TagReadingWma(benchmark::State& state) {
  static const bench::FileSet files(kFileCount, ".wma", bench::WmaFile);
  bench::ReportSpeedRatio(state, files);
}

void BM_TagReadingWav(benchmark::State& state) {
  static const bench::FileSet files(kFileCount, ".wav", [](int) { return bench::WavFile(4096); });
  bench::ReportSpeedRatio(state, files);
}

void BM_TagReadingMixed(benchmark::State& state) {
  static const bench::FileSet files(kFileCount, bench::MixedFile);
  bench::ReportSpeedRatio(state, files);
}

}  // namespace

BENCHMARK(BM_TagReadingMp3)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagReadingMp3LargeTags)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagReadingOgg)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagReadingWma)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagReadingWav)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagReadingMixed)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
