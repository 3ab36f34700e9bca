#include "infra/convert/detail/TemporaryOutputFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "infra/convert/detail/ConversionError.h"
#include "platform/TemporaryFile.h"

namespace decklist::convert::detail {
namespace {

constexpr int kIoBufferSize = 64 * 1024;

// FFmpeg 7 made the buffer of a write callback const.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WriteBuffer = const uint8_t*;
#else
using WriteBuffer = uint8_t*;
#endif

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  CheckWrite(AVERROR(error), what);
  throw ConversionError(ConversionStatus::WriteFailed, what);
}

std::filesystem::path FolderOf(const std::filesystem::path& destination) {
  const std::filesystem::path folder = destination.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

int WritePacket(void* opaque, WriteBuffer data, int size) {
  const int descriptor = *static_cast<int*>(opaque);
  std::size_t done = 0;
  const auto total = static_cast<std::size_t>(size);
  while (done < total) {
    const ssize_t written = ::write(descriptor, data + done, total - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return AVERROR(errno);
    if (written == 0) return AVERROR(EIO);
    done += static_cast<std::size_t>(written);
  }
  return size;
}

// The MP3 muxer seeks back to the start to fill in its Xing header.
int64_t Seek(void* opaque, int64_t offset, int whence) {
  const int descriptor = *static_cast<int*>(opaque);
  if (whence == AVSEEK_SIZE) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 ? status.st_size : AVERROR(errno);
  }
  const off_t position = ::lseek(descriptor, offset, whence & ~AVSEEK_FORCE);
  return position < 0 ? AVERROR(errno) : position;
}

}  // namespace

TemporaryOutputFile::TemporaryOutputFile(const std::filesystem::path& destination) : destination_(destination) {
  const std::filesystem::path folder = FolderOf(destination);
  descriptor_ = platform::CreateLockedTemporary(folder, platform::TemporaryKind::Conversion, O_WRONLY, 0666, path_);
  if (descriptor_ < 0) ThrowErrno(errno, "cannot create a file in " + folder.string());

  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  AVIOContext* io = buffer == nullptr ? nullptr
                                      : avio_alloc_context(buffer, kIoBufferSize, 1, &descriptor_, nullptr,
                                                           WritePacket, Seek);
  if (io == nullptr) {
    av_free(buffer);
    // The destructor does not run for a constructor that throws.
    ::unlink(path_.c_str());
    ::close(descriptor_);
    ThrowErrno(ENOMEM, "cannot write " + path_.string());
  }
  io_.reset(io);
}

// The file goes while its lock is still held.
TemporaryOutputFile::~TemporaryOutputFile() {
  io_.reset();
  if (!committed_) ::unlink(path_.c_str());
  if (descriptor_ >= 0) ::close(descriptor_);
}

void TemporaryOutputFile::Commit(bool overwrite) {
  const std::string what = "cannot write " + destination_.string();
  avio_flush(io_.get());
  CheckWrite(io_->error, what);
  if (::fsync(descriptor_) != 0) ThrowErrno(errno, what);
  // Renamed while still open: its lock keeps a cleaner away until the file
  // has its final name.
  RenameOntoDestination(overwrite);
  committed_ = true;
  if (::close(std::exchange(descriptor_, -1)) != 0) {
    const int error = errno;
    if (!overwrite) ::unlink(destination_.c_str());
    ThrowErrno(error, what);
  }
  SyncFolder(overwrite);
}

void TemporaryOutputFile::RenameOntoDestination(bool overwrite) {
  const std::string what = "cannot put the file in place as " + destination_.string();
  const auto destinationExists = [this] {
    return ConversionError(ConversionStatus::DestinationExists, destination_.string() + " exists");
  };
  if (overwrite) {
    if (::rename(path_.c_str(), destination_.c_str()) != 0) ThrowErrno(errno, what);
    return;
  }
  if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, destination_.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno == EEXIST) throw destinationExists();
  if (errno != EINVAL) ThrowErrno(errno, what);
  // A file system without the flag: look, then rename (a small race).
  struct stat status {};
  if (::lstat(destination_.c_str(), &status) == 0) throw destinationExists();
  if (::rename(path_.c_str(), destination_.c_str()) != 0) ThrowErrno(errno, what);
}

// The rename is durable only once the folder's entry is on the device. If
// that fails, a new file is taken back so that no failure looks like success;
// a replaced file is already gone, so the complete new one stays.
void TemporaryOutputFile::SyncFolder(bool replaced) {
  const std::string folder = FolderOf(destination_).string();
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int synced = descriptor < 0 ? -1 : ::fsync(descriptor);
  const int error = errno;
  if (descriptor >= 0) ::close(descriptor);
  if (synced == 0) return;
  if (!replaced) ::unlink(destination_.c_str());
  ThrowErrno(error, "cannot sync " + folder);
}

}  // namespace decklist::convert::detail
