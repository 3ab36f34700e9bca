// OpenMusicFile over a few thousand MP3/MP2 files (copies of the encoded
// fixtures, plain and tagged) in files per second, against TagLib reading
// the same files' properties and basic tags in its fast style. The ratio of
// the two rates is printed at the end of the run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FileSet.h"
#include "ID3TagBytes.h"
#include "MpegTestData.h"
#include "TagLibReference.h"
#include "TrackMetaLibrary.h"
#include "testsupport/FileBytes.h"

namespace {

constexpr int kFileCount = 3000;

const char* const kFixtures[] = {
    "cbr128_mpeg1_joint_44100.mp3", "cbr64_mpeg1_stereo_44100.mp3",   "cbr64_mpeg1_mono_44100.mp3",
    "cbr32_mpeg2_22050.mp3",        "vbr_xing_mpeg1_joint_44100.mp3", "vbr_xing_mpeg1_mono_44100.mp3",
    "layer2_mpeg1_mono_48000.mp2",
};

// The fixtures copied into one folder: a third plain, a third behind an
// ID3v2 tag, a third with an ID3v2 and an ID3v1 tag.
const std::vector<std::string>& Paths() {
  static const bench::FileSet files = [] {
    std::string frames;
    for (const auto& [id, text] : {std::pair{"TIT2", "Benchmark title"}, {"TPE1", "Benchmark artist"},
                                   {"TALB", "Benchmark album"}, {"TRCK", "3"}}) {
      frames += id3test::Frame23(id, id3test::AnsiText(text));
    }
    const std::string v2 = id3test::Tag(3, frames, 1000);
    const std::string v1 = mpegtest::ID3v1Tag("Title", "Artist", "Album", 3, 17);
    std::vector<std::string> audio;
    for (const char* name : kFixtures) audio.push_back(testsupport::ReadFileBytes(mpegtest::Fixture(name)));
    return bench::FileSet(kFileCount, ".mp3", [&](int i) {
      const std::string& body = audio[i % audio.size()];
      const int variant = (i / static_cast<int>(audio.size())) % 3;
      return (variant > 0 ? v2 : "") + body + (variant > 1 ? v1 : "");
    });
  }();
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
