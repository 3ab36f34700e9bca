// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/PlayerCheck.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "core/check/DriveSpace.h"
#include "core/check/FilePresence.h"
#include "core/check/MusicFileName.h"
#include "core/check/MusicFolderWalk.h"
#include "core/check/RealPath.h"
#include "core/check/RowPathResolver.h"
#include "core/copy/PlayerTemporaries.h"
#include "core/CoreNamespace.h"

namespace decklist::core::check {
namespace {

constexpr std::size_t kRowsBetweenStopChecks = 1024;

// The files under the music folder by FAT comparison key. Names that differ
// only in case (possible off FAT) share a key and are chained, so a row
// naming one marks them all as listed.
class MusicFileIndex {
 public:
  MusicFileIndex(const std::filesystem::path& musicFolder, const std::vector<WalkedFile>& files)
      : prefix_(FolderPrefixKey(musicFolder)), next_(files.size(), kNone), listed_(files.size(), false) {
    firstByKey_.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      auto [it, inserted] = firstByKey_.try_emplace(FatComparisonKey(files[i].relative), i);
      if (!inserted) {
        next_[i] = next_[it->second];
        next_[it->second] = i;
      }
    }
  }

  // Whether a row's normalized native path names a file under the music
  // folder; nullopt when the path lies elsewhere. A file found is marked
  // listed.
  std::optional<bool> FindAndMark(std::string_view resolved) {
    key_.assign(resolved);
    MakeFatComparisonKey(key_);
    if (!key_.starts_with(prefix_)) return std::nullopt;
    const auto it = firstByKey_.find(std::string_view(key_).substr(prefix_.size()));
    if (it == firstByKey_.end()) return false;
    for (std::size_t i = it->second; i != kNone; i = next_[i]) listed_[i] = true;
    return true;
  }

  bool IsListed(std::size_t file) const { return listed_[file]; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  static std::string FolderPrefixKey(const std::filesystem::path& folder) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(folder, error);
    std::string key = FatComparisonKey((error ? folder : absolute).lexically_normal().native());
    while (!key.empty() && key.back() == '/') key.pop_back();
    return key + '/';
  }

  std::string prefix_;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> firstByKey_;
  std::vector<std::size_t> next_;
  std::vector<bool> listed_;
  std::string key_;  // reused between rows
};

// The music folder, followed through any link, lies under the drive's
// root followed the same way; a music folder that is not there is no
// folder off the player.
bool MusicFolderOnPlayer(const std::filesystem::path& musicFolder, const std::filesystem::path& driveRoot) {
  const auto music = RealPathOf(musicFolder);
  if (!music) return true;
  const auto root = RealPathOf(driveRoot);
  return root && *music != *root && LiesUnder(*music, *root);
}

// What a row names: a file the walk saw is there; any other path is looked
// at, so that a file behind a link to a folder, or one that came since the
// walk, is not taken for missing.
FilePresence PresenceOfRow(RowPathResolver& rows, MusicFileIndex& index, const AnsiPath& row,
                           std::string& resolved) {
  if (!rows.Resolve(row, resolved)) return FilePresence::kAbsent;
  if (index.FindAndMark(resolved) == true) return FilePresence::kPresent;
  return LookForFile(resolved.c_str());
}

CheckFailed Failed(CheckFailure failure, std::filesystem::path path, int error) {
  return CheckFailed{failure, std::move(path), error};
}

}  // namespace

CheckOutcome CheckPlayer(const std::filesystem::path& musicFolder, const std::filesystem::path& driveRoot,
                         std::span<const ListRows> lists, std::stop_token stop) {
  RemovePlayerTemporaries(driveRoot);
  const auto space = MeasureDriveSpace(driveRoot);
  if (!space) return Failed(CheckFailure::DriveUnreadable, driveRoot, errno);
  if (!MusicFolderOnPlayer(musicFolder, driveRoot)) return Failed(CheckFailure::MusicFolderOffPlayer, musicFolder, 0);
  WalkResult walk = WalkFolder(musicFolder, stop);
  if (walk.status == WalkStatus::Canceled) return Failed(CheckFailure::Canceled, {}, 0);
  if (walk.status == WalkStatus::Unreadable) {
    return Failed(CheckFailure::MusicFolderUnreadable, std::move(walk.failedPath), walk.systemError);
  }

  CheckResult result;
  result.capacity = {space->totalBytes, space->freeBytes, 0};
  for (const WalkedFile& file : walk.files)
    if (file.music && !file.link) result.capacity.musicBytes += file.size;
  result.unsearched = std::move(walk.unsearched);

  MusicFileIndex index(musicFolder, walk.files);
  RowPathResolver rows;
  std::string resolved;
  std::size_t rowsSinceCheck = 0;
  const auto stopNow = [&] {
    if (++rowsSinceCheck < kRowsBetweenStopChecks) return false;
    rowsSinceCheck = 0;
    return stop.stop_requested();
  };
  bool namesKnown = true;
  for (const ListRows& list : lists) {
    ListCheck& checked = result.lists.emplace_back();
    checked.name = list.name;
    checked.namelessFile = list.namelessFile;
    // A file not skimmed yet may name anything.
    checked.namesUnknown = list.namesUnknown || list.unread;
    namesKnown = namesKnown && !checked.namesUnknown;
    for (std::size_t row = 0; row < list.paths.size(); ++row) {
      if (stopNow()) return Failed(CheckFailure::Canceled, {}, 0);
      if (PresenceOfRow(rows, index, list.paths[row], resolved) == FilePresence::kAbsent)
        checked.missing.push_back({row, list.paths[row]});
    }
    for (const AnsiPath& named : list.alsoNamed) {
      if (stopNow()) return Failed(CheckFailure::Canceled, {}, 0);
      if (rows.Resolve(named, resolved)) index.FindAndMark(resolved);
    }
  }

  for (std::size_t i = 0; namesKnown && i < walk.files.size(); ++i) {
    const WalkedFile& file = walk.files[i];
    if (file.music && !file.link && !index.IsListed(i))
      result.unlisted.push_back({musicFolder / file.relative, file.size});
  }
  std::sort(result.unlisted.begin(), result.unlisted.end(),
            [](const UnlistedFile& a, const UnlistedFile& b) { return a.path < b.path; });
  // A check asked to stop never passes for a finished one, however far it got.
  if (stop.stop_requested()) return Failed(CheckFailure::Canceled, {}, 0);
  return result;
}

bool CheckResult::UnlistedJudged() const {
  return std::none_of(lists.begin(), lists.end(), [](const ListCheck& list) { return list.namesUnknown; });
}

bool HasProblems(const CheckResult& result) {
  return !result.unlisted.empty() || !result.UnlistedJudged() ||
         std::any_of(result.lists.begin(), result.lists.end(), [](const ListCheck& list) {
           return !list.missing.empty() || !list.namelessFile.empty();
         });
}

}  // namespace decklist::core::check
