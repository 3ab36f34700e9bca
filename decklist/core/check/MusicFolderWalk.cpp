// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/MusicFolderWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/check/MusicFileName.h"
#include "core/CoreNamespace.h"

namespace decklist::core::check {
namespace {

constexpr std::size_t kEntriesBetweenStopChecks = 1024;

struct PendingFolder {
  std::string relative;  // empty for the walk's own folder
  int depth = 0;
};

class OpenFolder {
 public:
  explicit OpenFolder(DIR* dir) : dir_(dir) {}
  ~OpenFolder() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  DIR* get() const { return dir_; }

 private:
  DIR* dir_;
};

class Walker {
 public:
  Walker(const std::filesystem::path& folder, std::stop_token stop) : folder_(folder), stop_(std::move(stop)) {}

  WalkResult Run() {
    const int rootFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) {
      if (errno != ENOENT) Fail({}, errno);
      return std::move(result_);
    }
    std::vector<PendingFolder> pending{{}};
    while (!pending.empty() && result_.status == WalkStatus::Done) {
      PendingFolder current = std::move(pending.back());
      pending.pop_back();
      ListFolder(rootFd, current, pending);
    }
    ::close(rootFd);
    return std::move(result_);
  }

 private:
  void ListFolder(int rootFd, const PendingFolder& current, std::vector<PendingFolder>& pending) {
    if (StopRequested()) return;
    const char* name = current.relative.empty() ? "." : current.relative.c_str();
    const int fd = ::openat(rootFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) Unsearched(current.relative, errno);  // a folder removed meanwhile holds nothing
      return;
    }
    const OpenFolder dir(::fdopendir(fd));
    if (dir.get() == nullptr) {
      const int error = errno;
      ::close(fd);
      Unsearched(current.relative, error);
      return;
    }
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(dir.get());
      if (entry == nullptr) {
        if (errno != 0) Unsearched(current.relative, errno);
        return;
      }
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
      if (!TakeEntry(::dirfd(dir.get()), entry->d_name, current, pending)) return;
    }
  }

  // False when the walk must end (failure or cancel).
  bool TakeEntry(int folderFd, const char* name, const PendingFolder& current, std::vector<PendingFolder>& pending) {
    if (++entriesSinceCheck_ == kEntriesBetweenStopChecks) {
      entriesSinceCheck_ = 0;
      if (StopRequested()) return false;
    }
    struct stat info {};
    if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return Skipped(current);
    std::string relative = current.relative.empty() ? std::string(name) : current.relative + '/' + name;
    if (S_ISDIR(info.st_mode)) {
      if (current.depth + 1 > kMaxFolderDepth) {
        Fail(relative, ELOOP);
        return false;
      }
      pending.push_back({std::move(relative), current.depth + 1});
      return true;
    }
    // A link counts as the file it names; a dangling one, or one to a
    // folder, is passed over.
    const bool link = S_ISLNK(info.st_mode);
    if (link && ::fstatat(folderFd, name, &info, 0) != 0) return true;
    if (S_ISREG(info.st_mode)) {
      const bool music = IsMusicFileName(name);
      result_.files.push_back({std::move(relative), static_cast<std::uint64_t>(info.st_size), music, link});
    }
    return true;
  }

  // An entry removed between listing and stat is passed over; any other
  // failure to stat it leaves the rest of its folder unsearched.
  bool Skipped(const PendingFolder& current) {
    if (errno == ENOENT) return true;
    Unsearched(current.relative, errno);
    return false;
  }

  // The walk's own folder failing fails the walk; a sub-folder is noted and
  // the walk goes on without it.
  void Unsearched(const std::string& relative, int error) {
    if (relative.empty()) {
      Fail(relative, error);
      return;
    }
    result_.unsearched.push_back(folder_ / relative);
  }

  bool StopRequested() {
    if (!stop_.stop_requested()) return false;
    result_.status = WalkStatus::Canceled;
    return true;
  }

  void Fail(const std::string& relative, int error) {
    result_.status = WalkStatus::Unreadable;
    result_.failedPath = relative.empty() ? folder_ : folder_ / relative;
    result_.systemError = error;
  }

  const std::filesystem::path& folder_;
  std::stop_token stop_;
  WalkResult result_;
  std::size_t entriesSinceCheck_ = 0;
};

}  // namespace

WalkResult WalkFolder(const std::filesystem::path& folder, std::stop_token stop) {
  return Walker(folder, std::move(stop)).Run();
}

}  // namespace decklist::core::check
