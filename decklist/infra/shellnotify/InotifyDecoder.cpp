// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/shellnotify/InotifyDecoder.h"

#include <sys/inotify.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace decklist::infra::shellnotify {

namespace fs = std::filesystem;

namespace {

// Walks the packed records, resolves each to a folder through its watch descriptor, and updates
// three pieces of shared state: the folder map, the set of files still open for writing, and the
// queue of changes. The caller feeds bytes, then takes what is ready; a half-seen move blocks the
// queue until its partner is fed or the caller expires it. A folder rename rewrites the stored
// paths too, so later records come out under the new name.
bool IsUnder(const fs::path& path, const fs::path& dir) {
  const std::string& p = path.native();
  const std::string& d = dir.native();
  // The slash test keeps "/p/Music2" from counting as under "/p/Music".
  return p.size() >= d.size() && p.compare(0, d.size(), d) == 0 && (p.size() == d.size() || p[d.size()] == '/');
}

// Needs IsUnder(path, from), since the prefix is cut by length alone: "/p/a/x" from "/p/a" to
// "/p/b" gives "/p/b/x". Equal paths return early because substr would throw there.
fs::path Rebase(const fs::path& path, const fs::path& from, const fs::path& to) {
  const std::string& p = path.native();
  if (p.size() == from.native().size()) return to;
  return to / p.substr(from.native().size() + 1);
}

// The kernel gives plain entry names; anything else would lead out of the folder.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

// Overwrites on purpose: inotify returns the same descriptor for a folder already watched.
void InotifyDecoder::AddWatch(int wd, const fs::path& dir) { dirs_[wd] = dir; }

void InotifyDecoder::ForgetWatch(int wd) { dirs_.erase(wd); }

std::vector<int> InotifyDecoder::WatchesUnder(const fs::path& dir) const {
  std::vector<int> found;
  for (const auto& [wd, path] : dirs_) {
    if (IsUnder(path, dir)) found.push_back(wd);
  }
  return found;
}

void InotifyDecoder::Feed(std::span<const std::byte> bytes) {
  size_t at = 0;
  // Both length checks keep `at` within the size, so this unsigned subtraction cannot wrap.
  while (bytes.size() - at >= sizeof(inotify_event)) {
    inotify_event header;
    std::memcpy(&header, bytes.data() + at, sizeof header);
    at += sizeof header;
    if (header.len > bytes.size() - at) break;
    const char* nameBytes = reinterpret_cast<const char*>(bytes.data() + at);
    // The kernel pads names with NULs up to len; a record about the folder itself has len 0 and is
    // dropped below as an empty name.
    const std::string_view name(nameBytes, strnlen(nameBytes, header.len));
    at += header.len;
    ++recordsSeen_;

    // Tested before the lookup because an overflow record carries descriptor -1, which is in no
    // map.
    if (header.mask & IN_Q_OVERFLOW) {
      OnOverflow();
      continue;
    }
    const auto dir = dirs_.find(header.wd);
    if (dir == dirs_.end()) continue;
    if (header.mask & IN_IGNORED) {
      dirs_.erase(dir);
      continue;
    }
    if (!IsPlainName(name)) continue;
    OnRecord(header.mask, header.cookie, dir->second / fs::path(std::string(name)));
  }
}

void InotifyDecoder::OnRecord(uint32_t mask, uint32_t cookie, const fs::path& path) {
  const bool directory = (mask & IN_ISDIR) != 0;
  if (mask & IN_CREATE) {
    // A folder is there at once; a file only once its writer has closed it.
    if (directory) {
      Push({FsChange::Kind::kCreated, true, path, {}});
    } else {
      beingWritten_.insert(path);
    }
  }
  // Closing a file that was not seen being created, such as an edited one, reports nothing.
  if ((mask & IN_CLOSE_WRITE) && beingWritten_.erase(path) != 0) {
    Push({FsChange::Kind::kCreated, false, path, {}});
  }
  if (mask & IN_DELETE) {
    beingWritten_.erase(path);
    Push({FsChange::Kind::kDeleted, directory, path, {}});
  }
  if (mask & IN_MOVED_FROM) {
    Entry entry;
    // Starts out as a deletion, so expiring it only has to clear the waiting flag.
    entry.change = {FsChange::Kind::kDeleted, directory, path, {}};
    entry.cookie = cookie;
    entry.waiting = true;
    entry.wasBeingWritten = beingWritten_.erase(path) != 0;
    entry.record = recordsSeen_;
    queue_.push_back(std::move(entry));
  }
  if (mask & IN_MOVED_TO) OnMovedTo(directory, cookie, path);
}

void InotifyDecoder::OnMovedTo(bool directory, uint32_t cookie, const fs::path& path) {
  const auto partner = std::find_if(queue_.rbegin(), queue_.rend(),
                                    [cookie](const Entry& e) { return e.waiting && e.cookie == cookie; });
  if (partner == queue_.rend()) {
    // Moved in from outside the watch: complete, so created now.
    Push({FsChange::Kind::kCreated, directory, path, {}});
    return;
  }
  // Changed in place, so the move keeps the queue position of its first half.
  partner->waiting = false;
  partner->change.kind = FsChange::Kind::kMoved;
  partner->change.newPath = path;
  if (directory) RenameTree(partner->change.path, path);
  // The creation is still owed: it follows under the new name once the file is closed.
  if (partner->wasBeingWritten) beingWritten_.insert(path);
}

void InotifyDecoder::RenameTree(const fs::path& from, const fs::path& to) {
  for (auto& [wd, dir] : dirs_) {
    if (IsUnder(dir, from)) dir = Rebase(dir, from, to);
  }
  // Set elements are const, so the paths are rebuilt into a new set.
  std::set<fs::path> renamed;
  for (const auto& file : beingWritten_) renamed.insert(IsUnder(file, from) ? Rebase(file, from, to) : file);
  beingWritten_ = std::move(renamed);
}

void InotifyDecoder::OnOverflow() {
  // Whatever half-seen moves were waiting may have lost their partner in the
  // overflow: dropping them is safe, guessing that they were deletes is not.
  std::erase_if(queue_, [](const Entry& e) { return e.waiting; });
  Push({FsChange::Kind::kLost, false, {}, {}});
}

void InotifyDecoder::Push(FsChange change) {
  Entry entry;
  entry.change = std::move(change);
  queue_.push_back(std::move(entry));
}

bool InotifyDecoder::HasPendingMoves() const {
  return std::any_of(queue_.begin(), queue_.end(), [](const Entry& e) { return e.waiting; });
}

void InotifyDecoder::ExpirePendingMoves(uint64_t seenBy) {
  for (auto& entry : queue_) {
    // With a mark of 7, a move decoded as record 7 expires and record 8 keeps waiting.
    if (entry.record <= seenBy) entry.waiting = false;
  }
}

std::vector<FsChange> InotifyDecoder::TakeReady() {
  std::vector<FsChange> ready;
  // Stops at the first waiting move even if later changes are settled: deleted, waiting, created
  // yields only the deletion.
  while (!queue_.empty() && !queue_.front().waiting) {
    ready.push_back(std::move(queue_.front().change));
    queue_.pop_front();
  }
  return ready;
}

}  // namespace decklist::infra::shellnotify
