// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/shellnotify/ShellChangeNotifier.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "platform/DriveTable.h"

namespace decklist::infra::shellnotify {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kWatchMask =
    IN_CREATE | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;
constexpr size_t kReadBufferBytes = 64 * 1024;
// Reads per wake-up before the event loop gets its turn again; the
// descriptor stays readable, so the rest follows on the next wake-up.
constexpr int kMaxReadsPerTurn = 8;
// How long a moved-from record waits for its moved-to partner, which the
// kernel queues right behind it but a read may have split off.
constexpr int kMoveGraceMs = 50;

std::optional<std::string> AnsiOf(const fs::path& native) { return platform::DriveTable::Instance().ToAnsiPath(native); }

void AppendReports(const FsChange& change, std::vector<ShellReport>& out) {
  const long createCode = change.directory ? kShcneMkdir : kShcneCreate;
  const long deleteCode = change.directory ? kShcneRmdir : kShcneDelete;
  switch (change.kind) {
    case FsChange::Kind::kLost:
      out.push_back({kShcneEventsLost, {}, {}, {}});
      return;
    case FsChange::Kind::kCreated:
      if (auto path = AnsiOf(change.path)) out.push_back({createCode, *path, {}, {}});
      return;
    case FsChange::Kind::kDeleted:
      if (auto path = AnsiOf(change.path)) out.push_back({deleteCode, *path, {}, {}});
      return;
    case FsChange::Kind::kMoved: {
      const auto from = AnsiOf(change.path);
      const auto to = AnsiOf(change.newPath);
      if (from && to && from->front() == to->front()) {
        out.push_back({change.directory ? kShcneRenameFolder : kShcneRenameItem, *from, *to, {}});
        return;
      }
      // A new name without a GBK form is still a rename, not a deletion: the
      // playlists cannot name the file any more, but the file is there.
      const std::optional<std::string> toFolder = to ? std::nullopt : AnsiOf(change.newPath.parent_path());
      if (from && toFolder && toFolder->front() == from->front()) {
        out.push_back({change.directory ? kShcneRenameFolder : kShcneRenameItem, *from, {}, change.newPath.string()});
        return;
      }
      // Between two drives a move is a deletion on one and a creation on the other.
      if (from) out.push_back({deleteCode, *from, {}, {}});
      if (to) out.push_back({createCode, *to, {}, {}});
      return;
    }
  }
}

}  // namespace

ShellChangeNotifier::ShellChangeNotifier(ShellReportHandler handler, DriveScope scope)
    : handler_(std::move(handler)), scope_(std::move(scope)), readBuffer_(kReadBufferBytes) {}

ShellChangeNotifier::~ShellChangeNotifier() {
  *alive_ = false;
  delete notifier_;  // before its descriptor goes
  if (fd_ >= 0) ::close(fd_);
}

bool ShellChangeNotifier::Start() {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return false;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    ReadAvailable();
    DeliverReady();
  });
  moveGrace_ = new QTimer(this);
  moveGrace_->setSingleShot(true);
  moveGrace_->setInterval(kMoveGraceMs);
  connect(moveGrace_, &QTimer::timeout, this, [this] { ExpireMoves(); });
  Resync(true);
  return true;
}

void ShellChangeNotifier::Stop() {
  stopped_ = true;
  if (notifier_ != nullptr) notifier_->setEnabled(false);
  if (moveGrace_ != nullptr) moveGrace_->stop();
}

void ShellChangeNotifier::RescanDrives() {
  if (!stopped_) Resync(false);
}

void ShellChangeNotifier::FeedRaw(std::span<const std::byte> records) {
  if (stopped_) return;
  decoder_.Feed(records);
  DeliverReady();
}

void ShellChangeNotifier::Resync(bool rewalkAll) {
  std::vector<fs::path> current;
  for (const auto& entry : platform::DriveTable::Instance().Entries()) {
    if (!scope_ || scope_(entry.letter)) current.push_back(entry.root.lexically_normal());
  }
  for (const auto& root : roots_) {
    if (std::find(current.begin(), current.end(), root) == current.end()) UnwatchTree(root);
  }
  for (const auto& root : current) {
    const bool known = std::find(roots_.begin(), roots_.end(), root) != roots_.end();
    if (rewalkAll || !known) WatchTree(root);
  }
  roots_ = std::move(current);
}

void ShellChangeNotifier::ReadAvailable() {
  if (stopped_) return;
  for (int reads = 0; reads < kMaxReadsPerTurn;) {
    const ssize_t got = ::read(fd_, readBuffer_.data(), readBuffer_.size());
    if (got > 0) {
      decoder_.Feed(std::span<const std::byte>(readBuffer_.data(), static_cast<size_t>(got)));
      ++reads;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // drained (EAGAIN) or failed
  }
}

void ShellChangeNotifier::ExpireMoves() {
  ReadAvailable();  // the partners may be queued already
  decoder_.ExpirePendingMoves(graceMark_);
  DeliverReady();
}

// The handler may run a nested event loop: meanwhile the descriptor is left
// alone, a grace timer that fires only queues its changes, and whatever
// became ready goes to the handler once it returns, never into it again.
void ShellChangeNotifier::DeliverReady() {
  if (stopped_ || delivering_) return;
  const std::shared_ptr<bool> alive = alive_;
  delivering_ = true;
  notifier_->setEnabled(false);
  for (std::vector<ShellReport> reports = CollectReady(); !reports.empty(); reports = CollectReady()) {
    handler_(reports);
    if (!*alive) return;  // the handler ended the watch and it is gone
    if (stopped_) break;
  }
  delivering_ = false;
  if (!stopped_) notifier_->setEnabled(true);
}

std::vector<ShellReport> ShellChangeNotifier::CollectReady() {
  std::vector<ShellReport> reports;
  bool lost = false;
  for (const FsChange& change : decoder_.TakeReady()) {
    lost = lost || change.kind == FsChange::Kind::kLost;
    AppendReports(change, reports);
    if (change.directory && change.kind == FsChange::Kind::kDeleted) UnwatchTree(change.path);
    // Files can land in a new folder before its watch is in place (a folder
    // copied or moved in arrives full; a folder made and renamed at once was
    // gone before it could be watched): what is there now is told as created.
    const bool newFolder = change.directory && change.kind == FsChange::Kind::kCreated;
    const bool unwatchedFolder = change.directory && change.kind == FsChange::Kind::kMoved &&
                                 decoder_.WatchesUnder(change.newPath).empty();
    if (newFolder || unwatchedFolder) {
      std::vector<fs::path> files;
      WatchTree(newFolder ? change.path : change.newPath, &files);
      for (auto& file : files) AppendReports({FsChange::Kind::kCreated, false, std::move(file), {}}, reports);
    }
  }
  // Folders made while reports were being dropped are not watched yet.
  if (lost) Resync(true);
  if (decoder_.HasPendingMoves() && !moveGrace_->isActive()) {
    graceMark_ = decoder_.RecordsSeen();
    moveGrace_->start();
  }
  return reports;
}

void ShellChangeNotifier::WatchTree(const fs::path& dir, std::vector<fs::path>* filesFound) {
  const auto watch = [this](const fs::path& folder) {
    const int wd = inotify_add_watch(fd_, folder.c_str(), kWatchMask);
    if (wd >= 0) decoder_.AddWatch(wd, folder);
    return wd >= 0;
  };
  if (!watch(dir)) return;
  std::error_code error;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code kindError;
    if (it->is_symlink(kindError)) continue;
    if (it->is_directory(kindError)) {
      watch(it->path());
    } else if (filesFound != nullptr && it->is_regular_file(kindError)) {
      filesFound->push_back(it->path());
    }
  }
}

void ShellChangeNotifier::UnwatchTree(const fs::path& dir) {
  for (int wd : decoder_.WatchesUnder(dir)) {
    inotify_rm_watch(fd_, wd);
    decoder_.ForgetWatch(wd);
  }
}

}  // namespace decklist::infra::shellnotify
