/*
 * Copies one regular file so that the destination's name changes over in a single rename.
 * CopyFileReplacing checks the source, has TemporaryFile create a hidden sibling of the
 * destination, pumps chunks through ReadSome and WriteAll, then flushes, closes, renames and
 * releases, in that order. On a return before the rename succeeds, the destructors close the
 * descriptors and unlink the sibling, and the destination stays as it was. System errors come back
 * as errno values through Failure.
 */
#include "CopyJob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace decklist::shell {
namespace {

// A new file beside the destination, created exclusively with the mode any
// new file of this process gets; closed and removed again unless released.
class TemporaryFile {
 public:
  // Tries random names in the destination's own folder, since rename cannot cross file systems:
  // for a.mp3, something like .a.mp3.0000beef. Only a name already taken (EEXIST) earns another
  // try; other errors end the loop.
  explicit TemporaryFile(const std::filesystem::path& destination) {
    std::random_device random;
    for (int attempt = 0; attempt < kAttempts && fd_ < 0; ++attempt) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
      path_ = (destination.parent_path() / ("." + destination.filename().string() + suffix)).string();
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    created_ = fd_ >= 0;
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (created_ && !released_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // Closes the file, reporting a failed close (a write the device refused late).
  bool Close() {
    // fd_ is cleared before the close, so the destructor can't close the same number again even
    // when this close fails. created_ stays set, so the unlink still happens.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Release() { released_ = true; }

 private:
  static constexpr int kAttempts = 100;
  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool released_ = false;
};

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

bool WriteAll(int fd, const char* data, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, data, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked: with count 100 and n 60, the next turn writes the
    // remaining 40.
    data += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

ssize_t ReadSome(int fd, char* buffer, size_t count) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, count);
    if (n >= 0 || errno != EINTR) return n;
  }
}

CopyResult Failure(int error) { return {CopyOutcome::Failed, error}; }

// Flushes the folder's entry for the renamed file; not every file system can.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

CopyResult CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& destinationGiven,
                             const CopyProgress& progress) {
  // O_NONBLOCK: a FIFO named as source must not block before it is refused.
  FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (in.Get() < 0) return Failure(errno);
  struct stat sourceStat {};
  if (::fstat(in.Get(), &sourceStat) != 0) return Failure(errno);
  if (!S_ISREG(sourceStat.st_mode)) return Failure(S_ISDIR(sourceStat.st_mode) ? EISDIR : EINVAL);
  ::fcntl(in.Get(), F_SETFL, ::fcntl(in.Get(), F_GETFL) & ~O_NONBLOCK);

  std::filesystem::path destination = destinationGiven;
  std::error_code ec;
  if (std::filesystem::is_symlink(destination, ec)) {
    // Renaming onto a link would replace the link itself, so the copy is aimed at the file it
    // names.
    destination = std::filesystem::weakly_canonical(destination, ec);
    if (ec) return Failure(ec.value());
  }

  TemporaryFile temporary(destination);
  if (!temporary.IsOpen()) return Failure(errno);

  const int64_t total = sourceStat.st_size;
  int64_t copied = 0;
  std::vector<char> buffer(kCopyChunkBytes);
  for (;;) {
    const ssize_t n = ReadSome(in.Get(), buffer.data(), buffer.size());
    if (n < 0) return Failure(errno);
    if (n == 0) break;
    if (!WriteAll(temporary.Fd(), buffer.data(), static_cast<size_t>(n))) return Failure(errno);
    copied += n;
    // Reached only after a chunk is written in full; an empty source leaves the loop earlier and
    // reports no progress.
    if (progress && !progress(copied, total)) return {CopyOutcome::Cancelled, 0};
  }

  // The data must reach the device before the rename, or a crash could leave the destination's
  // name on incomplete contents.
  if (::fsync(temporary.Fd()) != 0) return Failure(errno);
  if (!temporary.Close()) return Failure(errno);
  if (std::rename(temporary.Path().c_str(), destination.c_str()) != 0) return Failure(errno);
  // The temporary name is gone after the rename, so the destructor must no longer unlink it.
  temporary.Release();
  SyncFolder(destination.parent_path());
  return {CopyOutcome::Done, 0};
}

}  // namespace decklist::shell
