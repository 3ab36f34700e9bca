// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AnsiFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/DriveTable.h"
#include "platform/FileAttributes.h"
#include "platform/FileReplacement.h"
#include "FileKind.h"

namespace platform {
namespace {

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read:
      return O_RDONLY;
    case OpenMode::ReadWrite:
      return O_RDWR;
    case OpenMode::Create:
      return O_RDWR | O_CREAT | O_TRUNC;
  }
  return O_RDONLY;
}

}  // namespace

AnsiFile::~AnsiFile() { Close(); }

AnsiFile::AnsiFile(AnsiFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      position_(std::exchange(other.position_, 0)),
      readIdentity_(std::exchange(other.readIdentity_, std::nullopt)) {}

AnsiFile& AnsiFile::operator=(AnsiFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    position_ = std::exchange(other.position_, 0);
    readIdentity_ = std::exchange(other.readIdentity_, std::nullopt);
  }
  return *this;
}

std::optional<AnsiFile> AnsiFile::Open(std::string_view ansiPath, OpenMode mode) {
  // Kept between opens, so that resolving a path allocates nothing.
  thread_local std::string native;
  return Open(ansiPath, mode, native);
}

std::optional<AnsiFile> AnsiFile::Open(std::string_view ansiPath, OpenMode mode, std::string& nativePath) {
  // Built where it is returned: every return below gives `result`.
  std::optional<AnsiFile> result(std::in_place);
  if (!result->OpenInPlace(ansiPath, mode, nativePath)) result.reset();
  return result;
}

bool AnsiFile::OpenInPlace(std::string_view ansiPath, OpenMode mode, std::string& nativePath) {
  Close();
  if (!AssignResolvedAnsiPath(ansiPath, nativePath) || nativePath.empty()) {
    errno = ENOENT;
    return false;
  }
  return OpenNativeInPlace(nativePath, mode);
}

std::optional<AnsiFile> AnsiFile::OpenNative(const std::string& nativePath, OpenMode mode) {
  std::optional<AnsiFile> result(std::in_place);
  if (!result->OpenNativeInPlace(nativePath, mode)) result.reset();
  return result;
}

// Into a closed object.
bool AnsiFile::OpenNativeInPlace(const std::string& nativePath, OpenMode mode) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for its other end before
  // it could be refused. O_TRUNC only ever cuts a regular file.
  const int fd = ::open(nativePath.c_str(), OpenFlags(mode) | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return false;
  fd_ = fd;
  bool opened = true;
  const auto refuse = [this, &opened](int error) {
    Close();
    errno = error;
    opened = false;
  };
  // Like CreateFile on a file path, folders and devices are not files.
  struct stat st;  // (filled by fstat, read only when it succeeded)
  if (::fstat(fd, &st) != 0) {
    refuse(errno);
  } else if (!S_ISREG(st.st_mode)) {
    refuse(detail::NotRegularFileError(st.st_mode));
  } else if (mode != OpenMode::Read && ::fcntl(fd, F_SETFL, 0) != 0) {
    // Linux ignores O_NONBLOCK on a regular file's reads (only RWF_NOWAIT
    // asks for them not to wait), so a file opened to be read keeps it and
    // its open costs no further system call; a file system that did honour
    // it would make a read fail with EAGAIN, never hang or come back short
    // unnoticed. One opened to be written is handed out blocking: F_SETFL
    // with 0 clears the flag and sets none of the other status flags.
    refuse(errno);
  } else if (mode == OpenMode::Read) {
    // A file opened to be read is read as it was at the open; its size is
    // asked for often and need not cost a system call each time, and its
    // identity tells a later save whether the file is still the one read.
    readIdentity_ = detail::IdentityOf(st);
  }
  return opened;
}

void AnsiFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  position_ = 0;
  readIdentity_.reset();
}

int64_t AnsiFile::Size() const {
  if (fd_ >= 0 && readIdentity_) return readIdentity_->size;
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool AnsiFile::Seek(int64_t offset) {
  if (offset < 0 || fd_ < 0) return false;
  position_ = offset;
  return true;
}

int64_t AnsiFile::ReadAt(int64_t offset, void* buffer, size_t count) {
  if (fd_ < 0 || offset < 0) return -1;
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, out + done, count - done, offset + static_cast<int64_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t AnsiFile::Read(void* buffer, size_t count) {
  const int64_t n = ReadAt(position_, buffer, count);
  if (n > 0) position_ += n;
  return n;
}

bool AnsiFile::ReadExact(void* buffer, size_t count) {
  return Read(buffer, count) == static_cast<int64_t>(count);
}

std::vector<uint8_t> AnsiFile::ReadAt(int64_t offset, size_t count) {
  std::vector<uint8_t> data(count);
  if (!Seek(offset)) return {};
  const int64_t n = Read(data.data(), count);
  data.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return data;
}

bool AnsiFile::Write(const void* buffer, size_t count) {
  if (fd_ < 0) return false;
  const auto* in = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, in + done, count - done, position_ + static_cast<int64_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // a device that takes nothing more would loop for ever
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  position_ += static_cast<int64_t>(done);
  return true;
}

bool AnsiFile::TruncateHere() { return fd_ >= 0 && ::ftruncate(fd_, position_) == 0; }

bool AnsiFile::Flush() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool FileExists(std::string_view ansiPath) {
  const auto native = ResolveAnsiPath(ansiPath);
  struct stat st {};
  return native && !native->empty() && ::stat(native->c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view ansiPath) {
  const auto native = ResolveAnsiPath(ansiPath);
  struct stat st {};
  return native && !native->empty() && ::stat(native->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectory(std::string_view ansiPath) {
  const auto native = ResolveAnsiPath(ansiPath);
  return native && !native->empty() && ::mkdir(native->c_str(), 0777) == 0;
}

bool RenameFile(std::string_view fromAnsi, std::string_view toAnsi) {
  const auto from = ResolveAnsiPath(fromAnsi);
  const auto to = ResolveAnsiPath(toAnsi);
  if (!from || !to || from->empty() || to->empty()) return false;
  // Only a file is replaced: a FIFO, device or folder in the way stays.
  struct stat st {};
  if (::stat(to->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = detail::NotRegularFileError(st.st_mode);
    return false;
  }
  return std::rename(from->c_str(), to->c_str()) == 0;
}

bool DeleteFile(std::string_view ansiPath) {
  const auto native = ResolveAnsiPath(ansiPath);
  return native && !native->empty() && ::unlink(native->c_str()) == 0;
}

std::optional<std::string> ReadWholeFile(std::string_view ansiPath) {
  auto file = AnsiFile::Open(ansiPath, OpenMode::Read);
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[64 * 1024];
  for (;;) {
    const int64_t n = file->Read(chunk, sizeof chunk);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  return bytes;
}

bool WriteWholeFile(std::string_view ansiPath, std::string_view bytes) {
  // Like CreateFile, a read-only file is not written. Any other, new or not,
  // is written whole through a temporary file beside it, so that a failed
  // write never leaves it cut short or half made.
  if (FileExists(ansiPath) && (GetFileAttributes(ansiPath) & kFileAttributeReadOnly)) return false;
  auto replacement = FileReplacement::BeginWriting(ansiPath);
  return replacement && replacement->Temporary().Write(bytes) && replacement->Commit();
}

}  // namespace platform
