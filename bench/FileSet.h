// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the file-reading benchmarks share: a set of files in a temporary
// folder, with what the input/output floor reads of each, and a loop that
// reads them one per iteration, in turn.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "ReadFloor.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace bench {

// `count` files named track<i><extension> in a temporary folder that goes
// away with the set; file i holds `bytesOf(i)`.
class FileSet {
 public:
  FileSet(int count, const std::string& extension, const std::function<std::string(int)>& bytesOf)
      : FileSet(count, [&](int i) { return TrackFile{extension, bytesOf(i)}; }) {}
  // File i holds `fileOf(i).bytes` and takes its extension.
  FileSet(int count, const std::function<TrackFile(int)>& fileOf) {
    for (int i = 0; i < count; ++i) {
      const TrackFile file = fileOf(i);
      paths_.push_back(dir_.File("track" + std::to_string(i) + file.extension));
      testsupport::WriteFileBytes(paths_.back(), file.bytes);
      floorPlans_.push_back(PlanFloor(paths_.back(), file.extension, file.bytes));
    }
  }
  const std::vector<std::string>& Paths() const { return paths_; }
  // What the input/output floor reads of each file.
  const std::vector<FloorPlan>& FloorPlans() const { return floorPlans_; }

 private:
  testsupport::TempDir dir_;
  std::vector<std::string> paths_;
  std::vector<FloorPlan> floorPlans_;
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
