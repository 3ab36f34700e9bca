#pragma once
// The file a conversion writes: created exclusively beside the destination
// under a hidden name and locked (platform::CreateLockedTemporary), written
// through an FFmpeg I/O context over its descriptor, and renamed onto the
// destination only once complete and flushed to the device. Until then the destination is never
// touched, and an object that goes away uncommitted removes its file.
#include <filesystem>

#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::convert::detail {

class TemporaryOutputFile {
 public:
  // Throws WriteFailed (or DiskFull) when the file cannot be created.
  explicit TemporaryOutputFile(const std::filesystem::path& destination);
  ~TemporaryOutputFile();
  TemporaryOutputFile(const TemporaryOutputFile&) = delete;
  TemporaryOutputFile& operator=(const TemporaryOutputFile&) = delete;

  AVIOContext& Io() { return *io_; }
  const std::filesystem::path& Path() const { return path_; }

  // Flushes and syncs the file, then renames it onto the destination; an
  // existing destination is replaced only when `overwrite` is set (else
  // DestinationExists). Throws WriteFailed or DiskFull.
  void Commit(bool overwrite);

 private:
  void RenameOntoDestination(bool overwrite);
  void SyncFolder(bool replaced);

  std::filesystem::path destination_;
  std::filesystem::path path_;
  int descriptor_ = -1;
  IoContextHandle io_;
  bool committed_ = false;
};

}  // namespace decklist::convert::detail
