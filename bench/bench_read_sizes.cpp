// What a read of a file in the page cache costs by its size, and two reads
// against one: the reason the format readers read a block of a few
// kilobytes at once rather than exactly the bytes a header announces. A
// read's fixed cost is several times that of copying the extra kilobytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

class CachedFile {
 public:
  CachedFile() {
    testsupport::WriteFileBytes(path_, std::string(64 * 1024, 'x'));
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~CachedFile() { ::close(fd_); }
  int Descriptor() const { return fd_; }

 private:
  testsupport::TempDir dir_;
  std::string path_ = dir_.File("cached.bin");
  int fd_ = -1;
};

// One read of state.range(0) bytes from the start.
void BM_OneRead(benchmark::State& state) {
  CachedFile file;
  std::vector<char> buffer(static_cast<size_t>(state.range(0)));
  for (auto _ : state)
    if (::pread(file.Descriptor(), buffer.data(), buffer.size(), 0) != state.range(0)) state.SkipWithError("short");
}

// The same bytes in two reads: a first of state.range(1) bytes, the rest.
void BM_TwoReads(benchmark::State& state) {
  CachedFile file;
  const auto total = static_cast<size_t>(state.range(0));
  const auto first = static_cast<size_t>(state.range(1));
  std::vector<char> buffer(total);
  for (auto _ : state) {
    benchmark::DoNotOptimize(::pread(file.Descriptor(), buffer.data(), first, 0));
    benchmark::DoNotOptimize(::pread(file.Descriptor(), buffer.data() + first, total - first, static_cast<off_t>(first)));
  }
}

}  // namespace

// An MP3's ID3v2 tag of 1.1 KB and the 3458-byte search window behind it:
// 4.6 KB exactly, or the 8 KB block; the header first and the rest after.
BENCHMARK(BM_OneRead)->Arg(4600)->Arg(8192)->Arg(16384);
BENCHMARK(BM_TwoReads)->Args({4600, 10})->Args({4600, 3468});
BENCHMARK_MAIN();
