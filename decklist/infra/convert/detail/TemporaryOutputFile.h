// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a conversion writes: created exclusively beside the destination
// under a hidden name that ends with the output's extension, and locked
// (platform::CreateLockedTemporary), written through an FFmpeg I/O context
// over its descriptor. Finish flushes it to the device and hands it, still
// locked, to a ConvertedFile, which puts it in place; an object that goes
// away unfinished removes its file.
#include <filesystem>
#include <memory>
#include <string_view>

#include "infra/convert/ConvertedFile.h"
#include "infra/convert/detail/Ffmpeg.h"

namespace decklist::infra::convert::detail {

class TemporaryOutputFile {
 public:
  // `extension` without its dot ("mp3"). Throws WriteFailed (or DiskFull)
  // when the file cannot be created.
  TemporaryOutputFile(const std::filesystem::path& destination, std::string_view extension);
  ~TemporaryOutputFile();
  TemporaryOutputFile(const TemporaryOutputFile&) = delete;
  TemporaryOutputFile& operator=(const TemporaryOutputFile&) = delete;

  AVIOContext& Io() { return *io_; }
  const std::filesystem::path& Path() const { return path_; }

  // Flushes and syncs the file and hands it over with its descriptor (and
  // so its lock); an existing destination will be replaced only when
  // `overwrite` is set. Throws WriteFailed or DiskFull.
  std::shared_ptr<ConvertedFile> Finish(bool overwrite);

 private:
  std::filesystem::path destination_;
  std::filesystem::path path_;
  int descriptor_ = -1;
  IoContextHandle io_;
};

}  // namespace decklist::infra::convert::detail
