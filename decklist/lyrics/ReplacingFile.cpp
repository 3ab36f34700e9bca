/*
 * Carries a file write from a resolved target path to an atomic rename. Create opens a uniquely
 * named temporary file, Write appends to it, and Commit syncs, closes and renames in that order.
 * fd_ and tempPath_ record what is still to clean up: -1 and an empty string mean nothing is,
 * which is how Discard, run by the destructor, can follow any outcome.
 */
#include "ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/DriveTable.h"

namespace decklist {
namespace {

constexpr int kNameAttempts = 16;

std::string SystemReason(int code) { return std::strerror(code); }

// The file a target path finally names, following symbolic links, so the
// rename replaces that file and leaves the link in place.
std::string ResolveLinks(const std::filesystem::path& target) {
  std::error_code ec;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) {
    const auto real = std::filesystem::weakly_canonical(target, ec);
    if (!ec) return real.string();
  }
  return target.string();
}

// Gives ".~" and eight characters out of 36; the - 1 keeps the array's closing NUL out of the
// draw.
std::string RandomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix = ".~";
  for (int i = 0; i < 8; ++i) suffix += kLetters[generator() % (sizeof kLetters - 1)];
  return suffix;
}

}  // namespace

std::optional<ReplacingFile> ReplacingFile::Create(std::string_view ansiTarget, std::string& error) {
  const auto native = platform::ResolveAnsiPath(ansiTarget);
  if (!native || native->empty()) {
    error = SystemReason(ENOENT);
    return std::nullopt;
  }
  const std::string target = ResolveLinks(*native);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // Only a name that is already taken leads to another draw; other open errors end the attempt at
  // once.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string temp = target + RandomSuffix();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error = SystemReason(errno);
      return std::nullopt;
    }
    // The umask cuts the 0666 given to open, so a regular file's old mode has to be set
    // explicitly; a new target keeps what the umask left.
    if (exists && S_ISREG(existing.st_mode)) {
      (void)::fchmod(fd, existing.st_mode & 07777);
      (void)::fchown(fd, existing.st_uid, existing.st_gid);  // only allowed where it changes nothing or as root
    }
    return ReplacingFile(fd, std::move(temp), target);
  }
  error = SystemReason(EEXIST);
  return std::nullopt;
}

ReplacingFile::ReplacingFile(int fd, std::string tempPath, std::string targetPath)
    : fd_(fd), tempPath_(std::move(tempPath)), targetPath_(std::move(targetPath)) {}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      failed_(other.failed_),
      error_(std::move(other.error_)),
      tempPath_(std::move(other.tempPath_)),
      targetPath_(std::move(other.targetPath_)) {
  // A moved-from string need not be empty, and a path left here would let the old object's
  // destructor delete the file.
  other.tempPath_.clear();
}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      // A write of zero bytes sets no errno and is taken as a full disk, which also keeps the loop
      // from spinning.
      error_ = SystemReason(written < 0 ? errno : ENOSPC);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (fd_ < 0 || failed_) {
    if (error_.empty()) error_ = SystemReason(EBADF);
    Discard();
    return false;
  }
  const bool synced = ::fsync(fd_) == 0;
  // Saved at once because close may overwrite errno before the failure is reported.
  const int syncError = errno;
  const bool closed = ::close(std::exchange(fd_, -1)) == 0;
  if (!synced || !closed) {
    error_ = SystemReason(synced ? errno : syncError);
    Discard();
    return false;
  }
  if (::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
    error_ = SystemReason(errno);
    Discard();
    return false;
  }
  tempPath_.clear();
  return true;
}

void ReplacingFile::Discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

}  // namespace decklist
