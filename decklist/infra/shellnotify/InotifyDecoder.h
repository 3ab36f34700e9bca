// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the records read from an inotify descriptor into file-system changes,
// keeping the map from watch descriptors to the folders they watch.
//
// A rename arrives as two records (moved-from, moved-to) sharing a cookie and
// possibly split across two reads. A moved-from record therefore holds back
// every later change until its partner arrives or the caller gives up waiting
// (ExpirePendingMoves), so changes always come out in the order they happened.
// A file created is told once it has been written and closed; one moved in is
// complete at once.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

namespace decklist::infra::shellnotify {

struct FsChange {
  enum class Kind {
    kCreated,   // created and closed, or moved in from outside the watch
    kDeleted,   // deleted, or moved out of the watch
    kMoved,     // moved within the watch: path -> newPath
    kLost,      // the kernel's queue overflowed
  };
  Kind kind = Kind::kCreated;
  bool directory = false;
  std::filesystem::path path;
  std::filesystem::path newPath;

  bool operator==(const FsChange&) const = default;
};

class InotifyDecoder {
 public:
  void AddWatch(int wd, const std::filesystem::path& dir);
  void ForgetWatch(int wd);
  // Descriptors watching `dir` or a folder below it.
  std::vector<int> WatchesUnder(const std::filesystem::path& dir) const;
  size_t WatchCount() const { return dirs_.size(); }

  // Decodes the bytes of one read. A record cut short at the end is dropped.
  void Feed(std::span<const std::byte> bytes);
  bool HasPendingMoves() const;
  // How many records have been decoded so far: a mark for ExpirePendingMoves.
  uint64_t RecordsSeen() const { return recordsSeen_; }
  // Moves still waiting for their other half become moves out of the watch:
  // all of them, or those decoded before `seenBy` (a RecordsSeen mark), so
  // that a move seen just now still gets its full time to pair up.
  void ExpirePendingMoves(uint64_t seenBy = UINT64_MAX);
  // The changes whose outcome is known, oldest first.
  std::vector<FsChange> TakeReady();

 private:
  struct Entry {
    FsChange change;
    uint32_t cookie = 0;
    bool waiting = false;          // a moved-from record without its partner yet
    bool wasBeingWritten = false;  // the file moved had not been closed yet
    uint64_t record = 0;           // its place among the records decoded
  };
  void OnRecord(uint32_t mask, uint32_t cookie, const std::filesystem::path& path);
  void OnMovedTo(bool directory, uint32_t cookie, const std::filesystem::path& path);
  void OnOverflow();
  void Push(FsChange change);
  void RenameTree(const std::filesystem::path& from, const std::filesystem::path& to);

  std::unordered_map<int, std::filesystem::path> dirs_;
  std::set<std::filesystem::path> beingWritten_;
  std::deque<Entry> queue_;
  uint64_t recordsSeen_ = 0;
};

}  // namespace decklist::infra::shellnotify
