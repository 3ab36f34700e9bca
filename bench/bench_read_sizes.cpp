// SPDX-License-Identifier: GPL-3.0-or-later
// What a read of a file in the page cache costs by its size, and two reads
// against one, over 2000 files read in turn (so that their pages are not all
// in the processor's cache, as when a player's tracks are read): a read's
// fixed cost against that of the bytes it copies, which the format readers'
// block sizes weigh.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

class CachedFiles {
 public:
  static constexpr int kCount = 2000;
  CachedFiles() {
    const std::string bytes(32 * 1024, 'x');
    for (int i = 0; i < kCount; ++i) {
      const std::string path = dir_.File("file" + std::to_string(i));
      testsupport::WriteFileBytes(path, bytes);
      fds_.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    }
  }
  ~CachedFiles() {
    for (int fd : fds_) ::close(fd);
  }
  CachedFiles(const CachedFiles&) = delete;
  CachedFiles& operator=(const CachedFiles&) = delete;
  int Next() {
    next_ = (next_ + 1) % fds_.size();
    return fds_[next_];
  }

 private:
  testsupport::TempDir dir_;
  std::vector<int> fds_;
  size_t next_ = 0;
};

CachedFiles& Files() {
  static CachedFiles files;
  return files;
}

// One read of state.range(0) bytes from the start.
void BM_OneRead(benchmark::State& state) {
  std::vector<char> buffer(static_cast<size_t>(state.range(0)));
  for (auto _ : state)
    if (::pread(Files().Next(), buffer.data(), buffer.size(), 0) != state.range(0)) state.SkipWithError("short");
}

// The same bytes in two reads: a first of state.range(1) bytes, the rest.
void BM_TwoReads(benchmark::State& state) {
  const auto total = static_cast<size_t>(state.range(0));
  const auto first = static_cast<size_t>(state.range(1));
  std::vector<char> buffer(total);
  for (auto _ : state) {
    const int fd = Files().Next();
    benchmark::DoNotOptimize(::pread(fd, buffer.data(), first, 0));
    benchmark::DoNotOptimize(::pread(fd, buffer.data() + first, total - first, static_cast<off_t>(first)));
  }
}

}  // namespace

// An MP3 behind a 1.1 KB ID3v2 tag needs 4.6 KB (the tag and the 3458-byte
// search window): read exactly, as an 8 KB or 16 KB block, or as a block of
// the header and one window (3468 bytes) and the rest.
BENCHMARK(BM_OneRead)->Arg(3468)->Arg(4600)->Arg(8192)->Arg(16384);
BENCHMARK(BM_TwoReads)->Args({4600, 3468})->Args({4600, 10});
BENCHMARK_MAIN();
