#pragma once
// What the file-reading benchmarks share: a set of files in a temporary
// folder, and a loop that reads them one per iteration, in turn.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace bench {

// `count` files named track<i><extension> in a temporary folder that goes
// away with the set; file i holds `bytesOf(i)`.
class FileSet {
 public:
  FileSet(int count, const std::string& extension, const std::function<std::string(int)>& bytesOf) {
    for (int i = 0; i < count; ++i) {
      paths_.push_back(dir_.File("track" + std::to_string(i) + extension));
      testsupport::WriteFileBytes(paths_.back(), bytesOf(i));
    }
  }
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  testsupport::TempDir dir_;
  std::vector<std::string> paths_;
};

// Calls `read(path)` on the next of `paths` in each iteration and reports
// files per second; a false result stops the benchmark with `failure`.
template <typename Read>
void ReadInTurn(benchmark::State& state, const std::vector<std::string>& paths, Read read, const char* failure) {
  size_t next = 0;
  for (auto _ : state) {
    if (!read(paths[next])) {
      state.SkipWithError(failure);
      break;
    }
    next = (next + 1) % paths.size();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace bench
