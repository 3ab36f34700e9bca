// SPDX-License-Identifier: GPL-3.0-or-later
// OpenMusicFile over a few thousand MP3/MP2 files (copies of the encoded
// fixtures, plain and tagged) in files per second, against TagLib reading
// the same files' properties and basic tags in its fast style. The ratio of
// the two rates is printed at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "FileSet.h"
#include "trackmeta/testsupport/ID3TagBytes.h"
#include "trackmeta/testsupport/MpegTestData.h"
#include "TagLibReference.h"
#include "trackmeta/testsupport/TrackMetaLibrary.h"
#include "testsupport/FileBytes.h"

namespace {

constexpr int kFileCount = 3000;

const std::vector<std::string>& Paths() {
  static const bench::FileSet files(kFileCount, ".mp3", bench::TaggedMpegFile);
  return files.Paths();
}

void BM_OpenMusicFileMpeg(benchmark::State& state) {
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  bench::ReadInTurn(
      state, Paths(),
      [&](const std::string& path) {
        if (!lib.OpenMusicFile(path.c_str())) return false;
        benchmark::DoNotOptimize(lib.GetMusic_Title());
        benchmark::DoNotOptimize(lib.GetMusic_Duration());
        return true;
      },
      "a file did not open");
}

void BM_TagLibFileRefMpeg(benchmark::State& state) {
  bench::ReadInTurn(state, Paths(), bench::ReadWithTagLib, "TagLib could not read a file");
}

// Console output as usual, plus each benchmark's files per second.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions, the median stands for the benchmark.
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const auto it = run.counters.find("items_per_second");
      if ((single || median) && it != run.counters.end() && !run.error_occurred) {
        rates_[run.run_name.function_name] = it->second;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, double>& Rates() const { return rates_; }

 private:
  std::map<std::string, double> rates_;
};

}  // namespace

BENCHMARK(BM_OpenMusicFileMpeg);
BENCHMARK(BM_TagLibFileRefMpeg);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& rates = reporter.Rates();
  const auto ours = rates.find("BM_OpenMusicFileMpeg");
  const auto taglib = rates.find("BM_TagLibFileRefMpeg");
  if (ours != rates.end() && taglib != rates.end() && taglib->second > 0) {
    std::printf("OpenMusicFile %.0f files/s, TagLib %.0f files/s, ratio %.2f (goal >= 3)\n", ours->second,
                taglib->second, ours->second / taglib->second);
  }
  benchmark::Shutdown();
  return 0;
}
