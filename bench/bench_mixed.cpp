// OpenMusicFile over a player's worth of mixed files, in the proportions a
// real player holds them (MP3 70 %, Ogg 15 %, WMA 10 %, WAV 5 %), against
// TagLib reading the same files.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFiles.h"
#include "FileSet.h"
#include "SpeedRatio.h"
#include "testsupport/TempDir.h"

namespace {

// One cycle of twenty files: 14 MP3, 3 Ogg, 2 WMA, 1 WAV.
constexpr int kCycle = 20;
// 100 cycles of 20 give 2000 files, 1400 of them MP3.
constexpr int kCycles = 100;

// The first call writes the files and later ones return the same list, so all three benchmarks
// read one set. ReadInTurn receives it as an argument, which keeps the writing out of the timed
// loop.
const std::vector<std::string>& Paths() {
  // Static like the list, so the folder lasts as long as the paths into it are in use; the lambda
  // below reaches it without a capture.
  static const testsupport::TempDir dir;
  static const std::vector<std::string> paths = [] {
    const auto ogg = bench::FileContents(bench::SourceFolder("trackmeta/ogg/tests/data"),
                                         {"stereo_44100_q3.ogg", "chinese_tags.ogg", "mono_22050_q0.ogg"});
    const auto wma = bench::FileContents(bench::SourceFolder("trackmeta/wma/tests/data"),
                                         {"wmav2_stereo_44100.wma", "lyrics.wma"});
    const std::string wav = bench::WavFile(64 * 1024);
    std::vector<std::string> out;
    for (int i = 0; i < kCycle * kCycles; ++i) {
      const int slot = i % kCycle;
      const int cycle = i / kCycle;
      std::string name, bytes;
      if (slot < 14) {
        // Numbers the MP3 files without gaps across cycles, so that audio and tag variants keep
        // rotating: cycle 1, slot 0 gives file 14, which has the first fixture's audio and both
        // tags.
        name = ".mp3", bytes = bench::TaggedMpegFile(cycle * 14 + slot);
      } else if (slot < 17) {
        // Slots 14 to 16 take the three Ogg fixtures, and 17 and 18 below the two WMA ones, so
        // each cycle holds every one of them once.
        name = ".ogg", bytes = ogg[slot - 14];
      } else if (slot < 19) {
        name = ".wma", bytes = wma[slot - 17];
      } else {
        name = ".wav", bytes = wav;
      }
      out.push_back(dir.File("track" + std::to_string(i) + name));
      testsupport::WriteFileBytes(out.back(), bytes);
    }
    return out;
  }();
  return paths;
}

void BM_OpenMusicFileMixed(benchmark::State& state) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  bench::ReadInTurn(
      state, Paths(), [&](const std::string& path) { return bench::OpenWithTrackMeta(lib, path); },
      "a file did not open");
}

void BM_TagLibFileRefMixed(benchmark::State& state) {
  bench::ReadInTurn(state, Paths(), bench::ReadWithTagLib, "TagLib could not read a file");
}

void BM_MixedSpeedRatio(benchmark::State& state) { bench::ReportSpeedRatio(state, Paths()); }

}  // namespace

BENCHMARK(BM_OpenMusicFileMixed);
BENCHMARK(BM_TagLibFileRefMixed);
// One iteration is a pass over all 2000 files with each library, so a small fixed count is enough.
BENCHMARK(BM_MixedSpeedRatio)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
