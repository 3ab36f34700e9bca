// OpenMusicFile over a folder of WAV files, in files per second.
#include <benchmark/benchmark.h>

#include <string>

#include "FileSet.h"
#include "TrackMetaLibrary.h"

namespace {

constexpr int kFileCount = 2000;

std::string WavHeader(uint32_t dataSize) {
  std::string h = "RIFF";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    h.push_back(static_cast<char>(v));
    h.push_back(static_cast<char>(v >> 8));
  };
  u32(36 + dataSize);
  h += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  h += "data";
  u32(dataSize);
  return h;
}

void BM_OpenMusicFileWav(benchmark::State& state) {
  const bench::FileSet files(kFileCount, ".wav", [](int) { return WavHeader(4096) + std::string(4096, '\0'); });
  trackmeta::testing::TrackMetaLibrary lib;
  trackmeta::testing::TrackMetaSession session(lib);
  bench::ReadInTurn(
      state, files.Paths(), [&](const std::string& path) { return lib.OpenMusicFile(path.c_str()); },
      "a file did not open");
}

}  // namespace

BENCHMARK(BM_OpenMusicFileWav);
BENCHMARK_MAIN();
