// SPDX-License-Identifier: GPL-3.0-or-later
#include "infra/convert/detail/TemporaryOutputFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "infra/convert/detail/ConversionError.h"
#include "platform/TemporaryFile.h"

namespace decklist::infra::convert::detail {
namespace {

// Creates a conversion's output under a temporary name and carries FFmpeg's writes to its
// descriptor through a 64 KiB buffer. FFmpeg calls WritePacket to empty that buffer and Seek to
// move about in the file; both get the address of descriptor_, so the object must not move while
// the context lives. Finish syncs the file and passes the descriptor on; without it the destructor
// removes the file.
constexpr int kIoBufferSize = 64 * 1024;

// FFmpeg 7 made the buffer of a write callback const.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
using WriteBuffer = const uint8_t*;
#else
using WriteBuffer = uint8_t*;
#endif

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
  CheckWrite(AVERROR(error), what);
  // Keeps the [[noreturn]] promise should CheckWrite return.
  throw ConversionError(ConversionStatus::WriteFailed, what);
}

std::filesystem::path FolderOf(const std::filesystem::path& destination) {
  const std::filesystem::path folder = destination.parent_path();
  // A bare name such as "out.mp3" has an empty parent path, which means the current folder.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

int WritePacket(void* opaque, WriteBuffer data, int size) {
  const int descriptor = *static_cast<int*>(opaque);
  std::size_t done = 0;
  const auto total = static_cast<std::size_t>(size);
  while (done < total) {
    // A write may take only part of the data: if 40000 of 65536 bytes go out, the next round
    // starts at byte 40000.
    const ssize_t written = ::write(descriptor, data + done, total - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return AVERROR(errno);
    // No progress and no errno: going round again could loop for ever.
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
  // AVSEEK_FORCE is FFmpeg's own flag, which lseek does not know.
  const off_t position = ::lseek(descriptor, offset, whence & ~AVSEEK_FORCE);
  return position < 0 ? AVERROR(errno) : position;
}

}  // namespace

TemporaryOutputFile::TemporaryOutputFile(const std::filesystem::path& destination, std::string_view extension)
    : destination_(destination) {
  const std::filesystem::path folder = FolderOf(destination);
  descriptor_ =
      platform::CreateLockedTemporary(folder, platform::TemporaryKind::Conversion, O_WRONLY, 0666, path_, extension);
  if (descriptor_ < 0) ThrowErrno(errno, "cannot create a file in " + folder.string());

  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  AVIOContext* io = buffer == nullptr ? nullptr
                                      : avio_alloc_context(buffer, kIoBufferSize, 1, &descriptor_, nullptr,
                                                           WritePacket, Seek);
  if (io == nullptr) {
    // av_free accepts null, so this serves both failures: no buffer, or a buffer without a context
    // to own it.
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
  // After Finish the descriptor is -1 and the file belongs to the ConvertedFile, so it must not be
  // unlinked here.
  if (descriptor_ < 0) return;
  ::unlink(path_.c_str());
  ::close(descriptor_);
}

std::shared_ptr<ConvertedFile> TemporaryOutputFile::Finish(bool overwrite) {
  const std::string what = "cannot write " + destination_.string();
  avio_flush(io_.get());
  // avio_flush returns nothing; a failed write, even an earlier one, shows only in the context's
  // error field.
  CheckWrite(io_->error, what);
  if (::fsync(descriptor_) != 0) ThrowErrno(errno, what);
  io_.reset();
  auto finished = std::make_shared<ConvertedFile>(path_, descriptor_, destination_, overwrite);
  // Given up only once the new owner exists; if make_shared runs out of memory, the destructor
  // still removes the file.
  descriptor_ = -1;
  return finished;
}

}  // namespace decklist::infra::convert::detail
