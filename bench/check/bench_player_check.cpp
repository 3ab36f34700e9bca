// SPDX-License-Identifier: GPL-3.0-or-later
// The player check on a player of 50,000 small music files in 50 folders and
// 10 lists of 5,000 rows, warm (the folders in the cache). List L names files
// 5000*L to 5000*L+4999, every seventh row in another case than the name on
// disk, except that its first row names a file that is missing instead: so
// 10 rows are missing and 10 files unlisted. This is the core of the check
// alone; run.sh times the whole `deckctl check` (goal < 250 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "core/check/PlayerCheck.h"
#include "platform/AsciiText.h"
#include "platform/DriveTable.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempDir.h"

namespace {

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 1000;
constexpr int kLists = 10;
constexpr int kRowsPerList = 5000;

// File n lies in folder n / 1000, "/" between names.
std::string FileName(int n) {
  char name[48];
  std::snprintf(name, sizeof name, "Album%02d/Track%05d.mp3", n / kFilesPerFolder, n);
  return name;
}

class Player {
 public:
  Player() {
    for (int folder = 0; folder < kFolders; ++folder) {
      std::filesystem::create_directories((Music() / FileName(folder * kFilesPerFolder)).parent_path());
    }
    for (int n = 0; n < kFolders * kFilesPerFolder; ++n) {
      testsupport::WriteFileBytes(Music() / FileName(n), std::string(64, 'x'));
    }
    for (int list = 0; list < kLists; ++list) {
      decklist::core::check::ListRows rows{"list " + std::to_string(list), {}};
      rows.paths.emplace_back("T:\\Music\\Missing" + std::to_string(list) + ".mp3");
      for (int row = 1; row < kRowsPerList; ++row) {
        std::string path = "T:\\Music\\" + FileName(list * kRowsPerList + row);
        for (char& c : path)
          if (c == '/') c = '\\';
        rows.paths.emplace_back(row % 7 == 0 ? platform::UpperCaseAscii(path) : path);
      }
      lists_.push_back(std::move(rows));
    }
    platform::DriveTable::Instance().Map('T', Root());
  }
  ~Player() { platform::DriveTable::Instance().Map('T', {}); }

  std::filesystem::path Root() const { return dir_.Path() / "player"; }
  std::filesystem::path Music() const { return Root() / "Music"; }
  const std::vector<decklist::core::check::ListRows>& Lists() const { return lists_; }

 private:
  testsupport::TempDir dir_;
  std::vector<decklist::core::check::ListRows> lists_;
};

// What one check must find; anything else means the benchmark would time a
// check that went wrong.
bool FoundWhatThePlayerHolds(const decklist::core::check::CheckOutcome& outcome) {
  const auto* result = std::get_if<decklist::core::check::CheckResult>(&outcome);
  if (result == nullptr || result->lists.size() != kLists || result->unlisted.size() != kLists) return false;
  for (const auto& list : result->lists)
    if (list.missing.size() != 1 || list.missing[0].index != 0) return false;
  return true;
}

void BM_PlayerCheckWarm(benchmark::State& state) {
  const Player player;
  if (!FoundWhatThePlayerHolds(decklist::core::check::CheckPlayer(player.Music(), player.Root(), player.Lists()))) {
    state.SkipWithError("the check did not find what the player holds");
    return;
  }
  for (auto _ : state) {
    auto outcome = decklist::core::check::CheckPlayer(player.Music(), player.Root(), player.Lists());
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["files"] = kFolders * kFilesPerFolder;
  state.counters["rows"] = kLists * kRowsPerList;
}

}  // namespace

BENCHMARK(BM_PlayerCheckWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
