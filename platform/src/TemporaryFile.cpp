// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "ScopedDescriptor.h"

namespace platform {
namespace {

constexpr std::string_view kSavePrefix = ".~tm";
constexpr std::string_view kConversionPrefix = ".~cv";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 8;
constexpr std::size_t kFewestLetters = 6;
constexpr std::size_t kLongestExtension = 4;
constexpr int kNameAttempts = 64;
// Far deeper than any folder tree on the player; bounds a walk of a looping
// or hostile tree all the same.
constexpr int kDeepestFolder = 32;

std::string FreshName(TemporaryKind kind, std::string_view extension) {
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name(kind == TemporaryKind::Save ? kSavePrefix : kConversionPrefix);
  for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[pick(generator)];
  if (!extension.empty()) name.append(".").append(extension);
  return name;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int LockExclusively(int fd, int how) {
  int result = 0;
  do result = ::flock(fd, how);
  while (result != 0 && errno == EINTR);
  return result;
}

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Removes `name` in the open folder when it is a leftover: a regular file
// (not a link) that nobody holds locked, still the one that was locked when
// it goes.
bool RemoveIfStale(int folderFd, const char* name) {
  const detail::ScopedDescriptor file(
      ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (!file.IsOpen() || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
  // Held by a running copy, or on a file system without locks: left alone.
  if (LockExclusively(file.Get(), LOCK_EX | LOCK_NB) != 0) return false;
  struct stat now {};
  if (::fstatat(folderFd, name, &now, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(opened, now)) return false;
  return ::unlinkat(folderFd, name, 0) == 0;
}

std::size_t RemoveIn(int folderFd, TemporarySearch search, int depth) {
  DIR* listing = ::fdopendir(folderFd);
  if (listing == nullptr) {
    ::close(folderFd);
    return 0;
  }
  std::size_t removed = 0;
  std::vector<std::string> subfolders;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (IsTemporaryFileName(name)) {
      removed += RemoveIfStale(::dirfd(listing), entry->d_name) ? 1 : 0;
    } else if (search == TemporarySearch::WithSubfolders &&
               (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN)) {
      subfolders.emplace_back(name);
    }
  }
  if (depth < kDeepestFolder) {
    for (const std::string& name : subfolders) {
      const int sub = ::openat(::dirfd(listing), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) removed += RemoveIn(sub, search, depth + 1);
    }
  }
  ::closedir(listing);
  return removed;
}

}  // namespace

int CreateLockedTemporary(const std::filesystem::path& folder, TemporaryKind kind, int accessFlags, mode_t mode,
                          std::filesystem::path& created, std::string_view extension) {
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    created = where / FreshName(kind, extension);
    detail::ScopedDescriptor fd(
        ::open(created.c_str(), accessFlags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd.IsOpen()) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // A cleaner that opened the new file before the lock was taken may have
    // removed it meanwhile; then the name no longer leads here and another
    // one is taken. A file system without locks leaves the file unlocked,
    // and a cleaner there cannot lock it either, so it is safe all the same.
    LockExclusively(fd.Get(), LOCK_EX);
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd.Get(), &opened) != 0) return -1;
    if (::lstat(created.c_str(), &named) == 0 && SameFile(opened, named)) return fd.Release();
  }
  errno = EEXIST;
  return -1;
}

bool IsTemporaryFileName(std::string_view fileName) {
  if (!fileName.starts_with(kSavePrefix) && !fileName.starts_with(kConversionPrefix)) return false;
  std::string_view letters = fileName.substr(kSavePrefix.size());
  // A converted track's temporary ends with its format's extension.
  if (const std::size_t dot = letters.find('.'); dot != std::string_view::npos) {
    const std::string_view extension = letters.substr(dot + 1);
    if (extension.empty() || extension.size() > kLongestExtension) return false;
    for (const char c : extension)
      if (!IsAsciiLetterOrDigit(c)) return false;
    letters = letters.substr(0, dot);
  }
  if (letters.size() < kFewestLetters || letters.size() > kRandomLetters) return false;
  for (const char c : letters)
    if (!IsAsciiLetterOrDigit(c)) return false;
  return true;
}

std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder, TemporarySearch search) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? 0 : RemoveIn(fd, search, 0);
}

}  // namespace platform
