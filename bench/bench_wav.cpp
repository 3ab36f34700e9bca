// SPDX-License-Identifier: GPL-3.0-or-later
// OpenMusicFile over a folder of WAV files, in files per second.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchFiles.h"
#include "FileSet.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"

namespace {

constexpr int kFileCount = 2000;

void BM_OpenMusicFileWav(benchmark::State& state) {
  // Written before the timed loop, and anew whenever the benchmark function is called, since the
  // set is local. Each file is a 44-byte header and 4096 bytes of silence.
  const bench::FileSet files(kFileCount, ".wav", [](int) { return bench::WavFile(4096); });
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  bench::ReadInTurn(
      state, files.Paths(), [&](const std::string& path) { return lib.OpenMusicFile(path.c_str()); },
      "a file did not open");
}

}  // namespace

BENCHMARK(BM_OpenMusicFileWav);
BENCHMARK_MAIN();
