// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/copy/CopyJob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/FileReplacement.h"

namespace decklist::infra::shell {
namespace {

// Copies one regular file to a destination through a temporary that takes the final name only at
// the end. The source is opened and checked first, then read in chunks that are written to the
// temporary and reported to the progress callback. Before the commit the source is compared with
// its state at opening, so a file changed during the copy is not delivered. The small class here
// closes the source on every return path.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

ssize_t ReadSome(int fd, char* buffer, size_t count) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, count);
    // A signal can interrupt a read before any data arrives; that is not a failure, so the read is
    // repeated. Zero, the end of the file, is returned as it is.
    if (n >= 0 || errno != EINTR) return n;
  }
}

CopyResult Failure(int error) { return {CopyOutcome::Failed, error, false}; }
// The last value marks the source as the side that failed, not the destination.
CopyResult SourceFailure(int error) { return {CopyOutcome::Failed, error, true}; }

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The source as it was opened is still what its path names, with the size and
// modification time it had, and all of it (no more, no less) was read.
bool SourceUnchanged(int fd, const std::filesystem::path& source, const struct stat& before, int64_t copied) {
  struct stat now {};
  struct stat named {};
  // Both calls are needed: the descriptor still shows the old file after another has been renamed
  // over its path, and only the path reveals the new inode.
  if (::fstat(fd, &now) != 0 || ::stat(source.c_str(), &named) != 0) return false;
  return copied == before.st_size && now.st_size == before.st_size && SameTime(now.st_mtim, before.st_mtim) &&
         named.st_dev == before.st_dev && named.st_ino == before.st_ino;
}

}  // namespace

CopyResult CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& destination,
                             const CopyProgress& progress) {
  // O_NONBLOCK: a FIFO named as source must not block before it is refused.
  FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (in.Get() < 0) return SourceFailure(errno);
  struct stat sourceStat {};
  if (::fstat(in.Get(), &sourceStat) != 0) return SourceFailure(errno);
  if (!S_ISREG(sourceStat.st_mode)) return SourceFailure(S_ISDIR(sourceStat.st_mode) ? EISDIR : EINVAL);
  ::fcntl(in.Get(), F_SETFL, ::fcntl(in.Get(), F_GETFL) & ~O_NONBLOCK);

  auto copy = platform::FileReplacement::BeginWritingNative(destination);
  if (!copy) return Failure(errno);

  const int64_t total = sourceStat.st_size;
  int64_t copied = 0;
  std::vector<char> buffer(kCopyChunkBytes);
  for (;;) {
    const ssize_t n = ReadSome(in.Get(), buffer.data(), buffer.size());
    if (n < 0) return SourceFailure(errno);
    if (n == 0) break;
    if (!copy->Temporary().Write(buffer.data(), static_cast<size_t>(n))) return Failure(errno);
    copied += n;
    // Leaving without Commit discards the partial copy.
    if (progress && !progress(copied, total)) return {CopyOutcome::Cancelled, 0};
  }

  if (!SourceUnchanged(in.Get(), source, sourceStat, copied)) return SourceFailure(kSourceChangedError);
  // Cleared so that an error left by an earlier call is not reported for the commit; if the commit
  // sets none, EIO stands in.
  errno = 0;
  if (!copy->Commit()) return Failure(errno != 0 ? errno : EIO);
  return {CopyOutcome::Done, 0};
}

}  // namespace decklist::infra::shell
