// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <string>
#include <utility>

#include "FatAttributeCalls.h"
#include "FileKind.h"
#include "RealPath.h"
#include "platform/DriveTable.h"
#include "platform/TemporaryFile.h"

namespace platform {
namespace {

// False with errno telling why for anything but a regular file.
bool StatRegular(const std::filesystem::path& path, struct stat& st) {
  if (::stat(path.c_str(), &st) != 0) return false;
  if (S_ISREG(st.st_mode)) return true;
  errno = detail::NotRegularFileError(st.st_mode);
  return false;
}

// The attribute bits of an open file on a FAT volume; nullopt elsewhere or
// when the volume does not give them.
std::optional<uint32_t> FatAttributesOf(int fd) {
  const detail::FatAttributeCalls& fat = detail::CurrentFatAttributeCalls();
  uint32_t attributes = 0;
  if (!fat.onFatVolume(fd) || fat.getAttributes(fd, &attributes) != 0) return std::nullopt;
  return attributes;
}

// The hidden, system and archive bits of a file on a FAT volume; the
// rename would otherwise give the new file default ones.
void SetFatAttributes(int fd, uint32_t attributes) {
  detail::CurrentFatAttributeCalls().setAttributes(fd, &attributes);
}

void CopyFatAttributes(const std::filesystem::path& from, int toFd) {
  if (!detail::CurrentFatAttributeCalls().onFatVolume(toFd)) return;
  const int fromFd = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fromFd < 0) return;
  if (const auto attributes = FatAttributesOf(fromFd)) SetFatAttributes(toFd, *attributes);
  ::close(fromFd);
}

// Where an open file lies, as the kernel records it for the descriptor:
// symlinks resolved when it was opened, a rename since followed. nullopt
// when that is not known.
std::optional<std::filesystem::path> PathOfDescriptor(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::array<char, PATH_MAX> buffer{};
  const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size() || buffer[0] != '/') return std::nullopt;
  return std::filesystem::path(std::string(buffer.data(), static_cast<size_t>(length)));
}

// A locked temporary file with a fresh name in `folder`, created
// exclusively, so an existing entry (a symlink included) is never opened or
// followed. -1 with errno set when that fails.
int CreateTemporaryIn(const std::filesystem::path& folder, mode_t mode, std::string& name) {
  std::filesystem::path created;
  const int fd = CreateLockedTemporary(folder, TemporaryKind::Save, O_RDWR, mode, created);
  name = created.string();
  return fd;
}

// A locked temporary file beside `target`, so that the rename stays on one
// volume; private until Commit gives it the target's mode.
int CreateTemporaryBeside(const std::filesystem::path& target, std::string& name) {
  return CreateTemporaryIn(target.parent_path(), 0600, name);
}

// Mode and owner of the target. A file system without Unix permissions
// (FAT) refuses them, and only root may give a file away; neither is a
// reason to keep the old content.
void CopyModeAndOwner(const struct stat& target, int fd) {
  [[maybe_unused]] int ignored = ::fchmod(fd, target.st_mode & 07777);
  if (::fchown(fd, target.st_uid, target.st_gid) != 0) ignored = ::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
}

void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(std::string_view ansiPath) {
  const auto native = ResolveAnsiPath(ansiPath);
  struct stat st {};
  if (!native || native->empty() || !StatRegular(*native, st)) return std::nullopt;
  return detail::IdentityOf(st);
}

std::optional<FileIdentity> IdentifyFile(const AnsiFile& file) {
  struct stat st {};
  if (!file.IsOpen() || ::fstat(file.Descriptor(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return detail::IdentityOf(st);
}

std::optional<FileReplacement> FileReplacement::Begin(std::string_view ansiPath) {
  const auto native = ResolveAnsiPath(ansiPath);
  if (!native || native->empty()) return std::nullopt;
  // Saving through a symlink saves its target; the link stays a link.
  const auto target = detail::RealPath(*native);
  struct stat st {};
  if (!target || !StatRegular(*target, st)) return std::nullopt;
  std::string name;
  const int fd = CreateTemporaryBeside(*target, name);
  if (fd < 0) return std::nullopt;
  return FileReplacement(AnsiFile::FromDescriptor(fd), name, *target, detail::IdentityOf(st));
}

std::optional<FileReplacement> FileReplacement::Begin(const AnsiFile& original, const FileIdentity& asRead) {
  if (!original.IsOpen()) return std::nullopt;
  const auto target = PathOfDescriptor(original.Descriptor());
  if (!target) return std::nullopt;
  std::string name;
  const int fd = CreateTemporaryBeside(*target, name);
  if (fd < 0) return std::nullopt;
  FileReplacement replacement(AnsiFile::FromDescriptor(fd), name, *target, asRead);
  replacement.targetFatAttributes_ = FatAttributesOf(original.Descriptor());
  return replacement;
}

std::optional<FileReplacement> FileReplacement::BeginWriting(std::string_view ansiPath) {
  const auto native = ResolveAnsiPath(ansiPath);
  if (!native || native->empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  return BeginWritingNative(*native);
}

std::optional<FileReplacement> FileReplacement::BeginWritingNative(const std::filesystem::path& nativePath) {
  struct stat st {};
  if (::stat(nativePath.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      errno = detail::NotRegularFileError(st.st_mode);
      return std::nullopt;
    }
    // An existing file, through any symlink: replaced with its identity
    // checked at Commit. The temporary file stays private until it gets
    // the target's mode.
    const auto target = detail::RealPath(nativePath);
    if (!target || !StatRegular(*target, st)) return std::nullopt;
    std::string name;
    const int fd = CreateTemporaryIn(target->parent_path(), 0600, name);
    if (fd < 0) return std::nullopt;
    return FileReplacement(AnsiFile::FromDescriptor(fd), name, *target, detail::IdentityOf(st));
  }
  if (errno != ENOENT) return std::nullopt;
  if (!nativePath.has_filename()) {
    errno = EISDIR;
    return std::nullopt;
  }
  // A new file (or a dangling link, which the new file replaces) in an
  // existing folder.
  const auto folder = detail::RealPath(nativePath.has_parent_path() ? nativePath.parent_path() : ".");
  if (!folder) return std::nullopt;
  std::string name;
  const int fd = CreateTemporaryIn(*folder, 0666, name);
  if (fd < 0) return std::nullopt;
  return FileReplacement(AnsiFile::FromDescriptor(fd), name, *folder / nativePath.filename(), FileIdentity{});
}

FileReplacement::FileReplacement(AnsiFile temporary, std::filesystem::path temporaryPath,
                                 std::filesystem::path targetPath, FileIdentity target)
    : temporary_(std::move(temporary)),
      temporaryPath_(std::move(temporaryPath)),
      targetPath_(std::move(targetPath)),
      target_(target),
      pending_(true) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : temporary_(std::move(other.temporary_)),
      temporaryPath_(std::move(other.temporaryPath_)),
      targetPath_(std::move(other.targetPath_)),
      target_(other.target_),
      targetFatAttributes_(other.targetFatAttributes_),
      pending_(std::exchange(other.pending_, false)) {}

FileReplacement::~FileReplacement() { Discard(); }

// The temporary goes while its lock is still held; errno keeps telling why
// the save failed.
void FileReplacement::Discard() {
  const int reason = errno;
  if (pending_) ::unlink(temporaryPath_.c_str());
  temporary_.Close();
  pending_ = false;
  errno = reason;
}

bool FileReplacement::Commit() {
  if (TargetIsNew()) return CommitNewFile();
  if (!pending_ || !temporary_.IsOpen()) return false;
  struct stat st {};
  bool ready = temporary_.Flush() && StatRegular(targetPath_, st);
  if (ready && detail::IdentityOf(st) != target_) {
    errno = EBUSY;  // changed by someone else since it was read: not overwritten
    ready = false;
  }
  if (!ready) {
    Discard();
    return false;
  }
  CopyModeAndOwner(st, temporary_.Descriptor());
  if (targetFatAttributes_)
    SetFatAttributes(temporary_.Descriptor(), *targetFatAttributes_);
  else
    CopyFatAttributes(targetPath_, temporary_.Descriptor());
  // Renamed while still open: its lock keeps a cleaner away until it has
  // its final name.
  if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) {
    Discard();
    return false;
  }
  pending_ = false;
  temporary_.Close();
  SyncDirectory(targetPath_.parent_path());
  return true;
}

bool FileReplacement::CommitNewFile() {
  const auto fail = [this] {
    Discard();
    return false;
  };
  if (!pending_ || !temporary_.IsOpen()) {
    errno = EBADF;
    return false;
  }
  if (!temporary_.Flush()) return fail();
  if (::rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0) return fail();
  pending_ = false;
  temporary_.Close();
  SyncDirectory(targetPath_.parent_path());
  return true;
}

}  // namespace platform
